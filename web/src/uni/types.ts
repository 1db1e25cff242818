import type { SystemInfo } from './system-info'

export interface UniRequestOptions {
  url: string
  method?: string
  data?: unknown
  header?: Record<string, string>
  responseType?: string
  timeout?: number
  dataType?: string
  success?: (result: UniRequestSuccess) => void
  fail?: (result: { errMsg: string }) => void
  complete?: (result: UniRequestSuccess | { errMsg: string }) => void
}

export interface UniRequestSuccess {
  data: unknown
  statusCode: number
  header: Record<string, string>
}

export interface UniUploadProgress {
  progress: number
  totalBytesSent: number
  totalBytesExpectedToSend: number
}

export interface UniUploadFileOptions {
  url: string
  filePath: unknown
  name?: string
  fileType?: string
  formData?: Record<string, unknown>
  header?: Record<string, string>
  success?: (result: UniRequestSuccess) => void
  fail?: (error: unknown) => void
  complete?: (result: unknown) => void
}

export interface UniUploadTask {
  onProgressUpdate(callback: (progress: UniUploadProgress) => void): void
}

/** The global `uni` object: exactly what the cloud client library needs here. */
export interface Uni {
  getStorageSync(key: string): unknown
  setStorageSync(key: string, value: unknown): void
  getSystemInfoSync(): SystemInfo
  request(options: UniRequestOptions): Promise<unknown>
  uploadFile(options: UniUploadFileOptions): UniUploadTask | Promise<UniRequestSuccess>
  report?: (type: string, data?: unknown) => void
}

/** Where the global object's requests and uploads go; the request layer provides it. */
export type UniTransport = Pick<Uni, 'request' | 'uploadFile'>

declare global {
  interface Window {
    uni: Uni
  }
}
