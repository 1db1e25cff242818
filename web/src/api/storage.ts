import type { UploadFileResult } from '@dcloudio/uni-cloud'
import { uniCloud } from '@/uni/cloud'

export interface UploadRequest {
  file: File
  /** The folder, ending in "/". */
  folder: string
  /** Store under exactly this path; on by default. */
  asRealPath?: boolean
  /** Percent sent. */
  onProgress?: (percent: number) => void
}

/** A stored file's path: the folder, the time in ms and the file's extension. */
export function storagePath(folder: string, file: File, now = Date.now()): string {
  const extension = /\.[^./\\]+$/.exec(file.name)?.[0] ?? '.jpg'
  return folder + now + extension
}

let queue: Promise<unknown> = Promise.resolve()

/**
 * Stores a file in the cloud file storage; the answer's `fileID` is its
 * address. One upload at a time: two started in one millisecond would
 * share a path, which storage refuses.
 */
export function uploadFile({ file, folder, asRealPath = true, onProgress }: UploadRequest): Promise<UploadFileResult> {
  const upload = queue.then(() =>
    uniCloud.uploadFile({
      filePath: file,
      cloudPath: storagePath(folder, file),
      cloudPathAsRealPath: asRealPath,
      onUploadProgress: ({ loaded, total }) => onProgress?.(total ? Math.round((loaded / total) * 100) : 0),
    }),
  )
  queue = upload.catch(() => undefined)
  return upload
}

/** Cloud file storage: uploads go through the cloud client library, not through an action. */
export const storageApi = { uploadFile }
