/** An 11-digit mobile number with its middle four digits hidden; anything else as it is. */
export function maskMobile(phone: unknown): string {
  const text = phone === null || phone === undefined ? '' : String(phone)
  return /^\d{11}$/.test(text) ? text.slice(0, 3) + '****' + text.slice(-4) : text
}

/** The extension with its dot, or empty text. */
export function getFileExt(name: string): string {
  const dot = name.lastIndexOf('.')
  return dot < 0 ? '' : name.slice(dot)
}

const HTML_ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }

/** Text made safe to place in markup, as element content or a quoted attribute value. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => HTML_ESCAPES[c])
}

/** The clipboard's text as it is; nothing when the clipboard cannot be read. */
export async function readClipboardText(): Promise<string | undefined> {
  try {
    return await navigator.clipboard.readText()
  } catch {
    return undefined
  }
}

/** Clipboard text made safe to place in markup; nothing when the clipboard cannot be read. */
export async function readClipboard(): Promise<string | undefined> {
  const text = await readClipboardText()
  return text === undefined ? undefined : escapeHtml(text)
}
