import { send } from './send'
import type { Rows } from './types'

/** The sample file library. */
export const fileApi = {
  getFileList: (query: { fileType?: string }) => send<Rows>('/file/getFileList', query),
}
