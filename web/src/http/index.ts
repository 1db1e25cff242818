export { http } from './client'
export { requestV2, uploadTempFile } from './cloud'
export type { CloudRequest, CloudResult, ListResult, PageQuery, RequestConfig, RequestOptions } from './types'
