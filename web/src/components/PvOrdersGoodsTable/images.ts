export const EMPTY_IMAGE = 'static/images/empty.png'

/** The storage's resized copy of a picture; no picture gives the empty one. */
export function resizedImage(url: unknown, width: number): string {
  if (typeof url !== 'string' || !url) return EMPTY_IMAGE
  return `${url}?x-oss-process=image/resize,w_${width}`
}
