import type { AxiosProgressEvent, ResponseType } from 'axios'
import type {
  UniRequestOptions,
  UniTransport,
  UniRequestSuccess,
  UniUploadFileOptions,
  UniUploadProgress,
  UniUploadTask,
} from '@/uni/types'
import { failureText } from '@/utils/failureText'
import { http } from './client'
import { httpInstance } from './instance'

/** `uni.request`: the cloud client library's transport, through the HTTP instance. */
export function uniRequest(options: UniRequestOptions): Promise<unknown> {
  const { url, method, data, header, responseType, complete, fail } = options
  const sent = http.request({ url, method, data, headers: header, responseType: (responseType || 'json') as ResponseType }).then(
    (body) => {
      complete?.({ data: body, statusCode: 200, header: header ?? {} })
      return body
    },
    (error: unknown) => {
      // A completion without a status code makes the library reject the waiting call.
      const errMsg = failureText(error)
      fail?.({ errMsg })
      complete?.({ errMsg })
      throw error
    },
  )
  // The library listens through `complete` and drops the promise; the failure is reported already.
  sent.catch(() => undefined)
  return sent
}

function uploadForm(options: UniUploadFileOptions): FormData {
  const form = new FormData()
  for (const [key, value] of Object.entries(options.formData ?? {})) form.append(key, String(value))
  form.append('file', options.filePath instanceof Blob ? options.filePath : String(options.filePath))
  return form
}

function sendUpload(options: UniUploadFileOptions, onUploadProgress?: (event: AxiosProgressEvent) => void) {
  return httpInstance
    .post(options.url, uploadForm(options), {
      headers: { ...options.header, 'Content-Type': 'multipart/form-data' },
      onUploadProgress,
    })
    .then((response): UniRequestSuccess => ({ data: response.data, statusCode: 200, header: options.header ?? {} }))
}

/** `uni.uploadFile`: a multipart POST through the HTTP instance, with progress when callbacks are given. */
export function uniUploadFile(options: UniUploadFileOptions): UniUploadTask | Promise<UniRequestSuccess> {
  const { success, fail, complete } = options
  if (!success && !fail && !complete) return sendUpload(options)
  let progressCallback: ((progress: UniUploadProgress) => void) | undefined
  sendUpload(options, ({ loaded, total = 0 }) => {
    progressCallback?.({
      progress: Math.round((100 * loaded) / total),
      totalBytesSent: loaded,
      totalBytesExpectedToSend: total,
    })
  }).then(
    (result) => success?.(result),
    (error: unknown) => fail?.(error),
  )
  return {
    onProgressUpdate(callback) {
      progressCallback = callback
    },
  }
}

/** What the global `uni` object sends through: this request layer. */
export const uniTransport: UniTransport = { request: uniRequest, uploadFile: uniUploadFile }
