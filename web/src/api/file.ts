import { send } from './send'

/** One stored file of the company's file library. */
export interface FileItem {
  id: string
  /** The name without its extension. */
  name: string
  /** The extension without its dot; may be empty. */
  extendName: string
  /** Where the file's content is served. */
  src?: string
  isDir: boolean
  /** Kilobytes. */
  size: number
  updateTime: string
  filePath: string
}

/** The sample file library. */
export const fileApi = {
  getFileList: (query: { fileType?: string }) => send<{ records: FileItem[] }>('/file/getFileList', query),
}
