/**
 * The frame may not connect anywhere, so template pictures given by web
 * address are fetched here and handed over as data addresses.
 */
import { fetchBytes, fetchInPage, isDesktopShell } from '@/desktop'
import { failureText } from '@/utils/failureText'
import { forEachImage } from './templateImages'

export const MAX_IMAGE_BYTES = 1024 * 1024

const SIGNATURES: [string, number[]][] = [
  ['image/png', [0x89, 0x50, 0x4e, 0x47]],
  ['image/jpeg', [0xff, 0xd8, 0xff]],
  ['image/gif', [0x47, 0x49, 0x46, 0x38]],
  ['image/webp', [0x52, 0x49, 0x46, 0x46]],
  ['image/bmp', [0x42, 0x4d]],
]

function imageType(bytes: Uint8Array): string | undefined {
  return SIGNATURES.find(([, magic]) => magic.every((b, i) => bytes[i] === b))?.[0]
}

const download = (url: string): Promise<Uint8Array> => (isDesktopShell() ? fetchBytes(url) : fetchInPage(url))

function toBase64(bytes: Uint8Array): string {
  let text = ''
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000))
  return btoa(text)
}

/** A picture at a web address as a data address: an image of at most 1 MB, else a refusal naming why. */
export async function imageDataUrl(url: string): Promise<string> {
  try {
    const bytes = await download(url)
    if (bytes.length > MAX_IMAGE_BYTES) throw new Error('图片超过1MB')
    const type = imageType(bytes)
    if (!type) throw new Error('不是图片文件')
    return `data:${type};base64,${toBase64(bytes)}`
  } catch (error) {
    throw new Error('图片获取失败: ' + failureText(error), { cause: error })
  }
}

/** A copy of the template JSON whose web pictures are data addresses. */
export async function inlineTemplateImages<T>(data: T): Promise<T> {
  const copy = structuredClone(data)
  const holders: Record<string, any>[] = []
  forEachImage(copy, (options) => holders.push(options))
  for (const options of holders) options.src = await imageDataUrl(options.src)
  return copy
}
