import { invoke } from './ipc'

const SAVE_FILTERS = [{ name: 'All Files', extensions: ['pdf', 'jpeg', 'jpg', 'png', 'xlsx', 'csv', 'xls'] }]

/** The path chosen in the save dialog, or empty text when cancelled. */
export async function askSavePath(suggestedName: string): Promise<string> {
  const path = await invoke<string | null>('plugin:dialog|save', {
    options: { filters: SAVE_FILTERS, defaultPath: suggestedName },
  })
  return path ?? ''
}

export function writeFile(path: string, bytes: Uint8Array) {
  return invoke('plugin:fs|write_file', bytes, {
    'x-path': encodeURIComponent(path),
    'x-options': encodeURIComponent(JSON.stringify({})),
  })
}

function asBytes(body: unknown): Uint8Array {
  if (body instanceof ArrayBuffer) return new Uint8Array(body)
  if (ArrayBuffer.isView(body)) return new Uint8Array(body.buffer, body.byteOffset, body.byteLength)
  if (Array.isArray(body)) return Uint8Array.from(body)
  throw new Error('下载内容无法读取')
}

/** Whether `url` (relative ones included) names a file of the page's own origin. */
function isOwnFile(url: string): boolean {
  const target = new URL(url, location.href)
  return target.protocol === location.protocol && target.host === location.host
}

/** The bytes at an address, fetched by the page itself under the browser's rules. */
export async function fetchInPage(url: string): Promise<Uint8Array> {
  const response = await fetch(url)
  if (!response.ok) throw new Error(`下载失败(${response.status})`)
  return new Uint8Array(await response.arrayBuffer())
}

/**
 * The bytes at an address. The app's own files (import templates and other
 * assets) are read from its origin, which the shell's HTTP client does not
 * serve; anything else goes through that client, so no browser origin rules apply.
 */
export async function fetchBytes(url: string): Promise<Uint8Array> {
  if (isOwnFile(url)) return fetchInPage(url)
  const rid = await invoke<number>('plugin:http|fetch', {
    clientConfig: { method: 'GET', url, headers: [], data: null },
  })
  const res = await invoke<{ status: number; rid: number }>('plugin:http|fetch_send', { rid })
  if (res.status < 200 || res.status >= 300) throw new Error(`下载失败(${res.status})`)
  return asBytes(await invoke('plugin:http|fetch_read_body', { rid: res.rid }))
}

/**
 * Saves a URL's content under a chosen path. Resolves with the path, or
 * empty text when the dialog was cancelled; a failed fetch or write rejects,
 * so callers never report a file that was not written.
 */
export async function downloadUrl(url: string, suggestedName: string): Promise<string> {
  const path = await askSavePath(suggestedName)
  if (!path) return ''
  await writeFile(path, await fetchBytes(url))
  return path
}

/** Like `downloadUrl`, for bytes already in hand. */
export async function downloadFile(bytes: Uint8Array | ArrayBuffer, suggestedName: string): Promise<string> {
  const path = await askSavePath(suggestedName)
  if (!path) return ''
  await writeFile(path, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes))
  return path
}

export function dataUrlToBytes(dataUrl: string): Uint8Array {
  const comma = dataUrl.indexOf(',')
  const payload = dataUrl.slice(comma + 1)
  if (dataUrl.slice(0, comma).endsWith(';base64')) return Uint8Array.from(atob(payload), (c) => c.charCodeAt(0))
  return new TextEncoder().encode(decodeURIComponent(payload))
}

/** Saves an image data address; empty text when cancelled. */
export async function downloadImage(dataUrl: string, suggestedName: string): Promise<string> {
  const path = await askSavePath(suggestedName)
  if (!path) return ''
  await writeFile(path, dataUrlToBytes(dataUrl))
  return path
}
