import { imageDataUrl } from '../inlineImages'

/** The picture the author typed into an image option, as a data address: web addresses only. */
export function designImageDataUrl(url: unknown): Promise<string> {
  if (typeof url !== 'string' || !/^https?:\/\//i.test(url.trim()))
    return Promise.reject(new Error('图片获取失败: 请输入http(s)图片地址'))
  return imageDataUrl(url.trim())
}
