import { dataUrlToBytes, downloadFile, downloadUrl, isDesktopShell } from '@/desktop'
import { failureText } from './failureText'

export type FileData = string | Blob | ArrayBuffer | Uint8Array

/** Longer text is never an address worth fetching: it is saved as it is. */
const MAX_FETCH_URL = 2048

const isDataUrl = (value: string) => value.startsWith('data:')
const isFetchable = (value: string) => value.length < MAX_FETCH_URL && !isDataUrl(value)

function nameFromUrl(url: string): string {
  const path = url.split(/[?#]/)[0]
  return decodeURIComponent(path.slice(path.lastIndexOf('/') + 1))
}

async function fetchBlob(url: string): Promise<Blob> {
  const response = await fetch(url)
  if (!response.ok) throw new Error(`下载失败(${response.status})`)
  return response.blob()
}

async function bytesOf(data: Exclude<FileData, string>): Promise<Uint8Array> {
  if (data instanceof Blob) return new Uint8Array(await data.arrayBuffer())
  return data instanceof Uint8Array ? data : new Uint8Array(data)
}

function offerDownload(blob: Blob, fileName: string) {
  const href = URL.createObjectURL(blob)
  const link = document.createElement('a')
  link.href = href
  link.download = fileName
  document.body.appendChild(link)
  link.click()
  link.remove()
  setTimeout(() => URL.revokeObjectURL(href))
}

async function browserDownload(data: FileData, fileName: string): Promise<string> {
  let blob: Blob
  let name = fileName
  if (typeof data !== 'string') blob = new Blob([(await bytesOf(data)) as BlobPart])
  else if (isDataUrl(data)) blob = new Blob([dataUrlToBytes(data) as BlobPart])
  else if (isFetchable(data)) {
    blob = await fetchBlob(data)
    name = fileName || nameFromUrl(data)
  } else blob = new Blob([data])
  offerDownload(blob, name)
  return name
}

async function desktopSave(data: FileData, fileName: string): Promise<string> {
  if (typeof data !== 'string') return downloadFile(await bytesOf(data), fileName)
  if (isDataUrl(data)) return downloadFile(dataUrlToBytes(data), fileName)
  if (isFetchable(data)) return downloadUrl(data, fileName || nameFromUrl(data))
  return downloadFile(new TextEncoder().encode(data), fileName)
}

/**
 * Saves data or the file at an address: through the desktop save dialog,
 * else as a browser download. Resolves with where it went (the path, or
 * the download's name), with empty text when the user cancelled; rejects
 * when the fetch or the write failed.
 */
export function saveFile(data: FileData, fileName = ''): Promise<string> {
  return isDesktopShell() ? desktopSave(data, fileName) : browserDownload(data, fileName)
}

/** Saves what an export action answered; false when the user cancelled. */
export async function saveExportFile({ fileUrl, fileName }: { fileUrl: string; fileName: string }): Promise<boolean> {
  return (await saveFile(fileUrl, fileName)) !== ''
}

/** The resource at an address as a data address. */
export async function urlToDataUrl(url: string): Promise<string> {
  try {
    const blob = await fetchBlob(url)
    return await new Promise<string>((resolve, reject) => {
      const reader = new FileReader()
      reader.onload = () => resolve(String(reader.result))
      reader.onerror = () => reject(reader.error)
      reader.readAsDataURL(blob)
    })
  } catch (error) {
    throw new Error('图片获取失败: ' + failureText(error), { cause: error })
  }
}

/** Wraps printed output as a PDF file of the given name, dated now. */
export function blobToFile(data: BlobPart, name: string): File {
  return new File([data], name, { type: 'application/pdf', lastModified: Date.now() })
}
