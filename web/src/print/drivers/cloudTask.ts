/** The id the cloud knows a cloud print job by. */
export function cloudTaskId(): string {
  return `job-${crypto.randomUUID()}`
}

/** The base64 part of a page image's data URL. */
export function imageBase64(dataUrl: unknown): string {
  if (typeof dataUrl !== 'string' || !dataUrl.startsWith('data:image')) throw new Error('Invalid image data')
  return dataUrl.slice(dataUrl.indexOf(',') + 1)
}
