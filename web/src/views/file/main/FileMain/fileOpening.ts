import { IMAGE_EXTENSIONS, type FileItem } from '../../fileTypes'

/** What clicking a file opens. */
export type FileOpening =
  | { kind: 'viewer'; images: string[]; index: number }
  | { kind: 'video'; src: string }
  | { kind: 'audio'; item: FileItem }
  | { kind: 'none' }

// The click compares the extension exactly: a picture named "JPG" shows in
// the grid but opens no viewer.
const opensInViewer = (item: FileItem) => IMAGE_EXTENSIONS.includes(item.extendName) && !!item.src

export function fileOpening(item: FileItem, list: FileItem[]): FileOpening {
  if (opensInViewer(item)) {
    const pictures = list.filter(opensInViewer)
    return {
      kind: 'viewer',
      images: pictures.map((entry) => entry.src!),
      index: pictures.findIndex((entry) => entry.id === item.id),
    }
  }
  if (item.extendName === 'mp4') return { kind: 'video', src: item.src ?? '' }
  if (item.extendName === 'mp3') return { kind: 'audio', item }
  return { kind: 'none' }
}
