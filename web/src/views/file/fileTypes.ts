import type { FileItem } from '@/api/file'

export type { FileItem }

export interface FileTypeOption {
  value: string
  name: string
  menuIcon: string
  icon: string
}

export const FILE_TYPES: FileTypeOption[] = [
  { value: '0', name: '全部', menuIcon: 'menu-file', icon: 'icon-stamp' },
  { value: '1', name: '图片', menuIcon: 'file-image', icon: 'icon-file-image' },
  { value: '2', name: '文档', menuIcon: 'file-txt', icon: 'icon-file' },
  { value: '3', name: '视频', menuIcon: 'file-video', icon: 'icon-video-camera' },
  { value: '4', name: '音频', menuIcon: 'file-music', icon: 'icon-file-audio' },
  { value: '5', name: '其他', menuIcon: 'file-other', icon: 'icon-bulb' },
]

export const IMAGE_EXTENSIONS = ['jpg', 'png', 'gif', 'jpeg']

const ICON_BY_EXTENSION: Record<string, string> = {
  mp3: 'file-music',
  mp4: 'file-video',
  dir: 'file-dir',
  ppt: 'file-ppt',
  doc: 'file-wps',
  docx: 'file-wps',
  xls: 'file-excel',
  xlsx: 'file-excel',
  txt: 'file-txt',
  rar: 'file-rar',
  zip: 'file-zip',
  html: 'file-html',
  css: 'file-css',
  js: 'file-js',
}

/** Pictures are shown by themselves; the extension is compared in lower case here. */
export function isPictureFile(item: Pick<FileItem, 'extendName'>): boolean {
  return IMAGE_EXTENSIONS.includes(item.extendName.toLowerCase())
}

/** The sprite icon of a file that is not shown as a picture. */
export function fileIcon(item: Pick<FileItem, 'extendName' | 'isDir'>): string {
  if (item.isDir) return 'file-dir'
  return ICON_BY_EXTENSION[item.extendName.toLowerCase()] ?? 'file-other'
}

/** The type of the route query, "0" when absent. */
export function fileTypeOf(query: unknown): string {
  return typeof query === 'string' && query ? query : '0'
}

/** Adds the record to the selection when absent, else removes it. */
export function toggleSelection(selected: FileItem[], item: FileItem): FileItem[] {
  return selected.some((entry) => entry.id === item.id) ? selected.filter((entry) => entry.id !== item.id) : [...selected, item]
}

/** "name.ext", or the name alone without an extension. */
export function fullFileName(item: Pick<FileItem, 'name' | 'extendName'>): string {
  return item.extendName ? `${item.name}.${item.extendName}` : item.name
}
