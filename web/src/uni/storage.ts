// Storage operations of the global `uni` object, as the cloud client library
// expects them: texts that look like JSON come back parsed.
export function getStorageSync(key: string): unknown {
  const text = localStorage.getItem(key) ?? ''
  if (!text.startsWith('{') && !text.endsWith('}')) return text
  try {
    return JSON.parse(text)
  } catch {
    return text
  }
}

export function setStorageSync(key: string, value: unknown): void {
  const text = value !== null && typeof value === 'object' ? JSON.stringify(value) : String(value)
  localStorage.setItem(key, text)
}
