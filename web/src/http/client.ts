import { requestV2 } from './cloud'
import { httpInstance } from './instance'
import type { CloudResult, RequestConfig, RequestOptions } from './types'

/** Sends a request: to a cloud function when it names a `target`, else through the HTTP instance. */
async function request<T = any>(requestConfig: RequestConfig): Promise<CloudResult<T>> {
  let answer: any
  if (requestConfig.target) {
    const response = await requestV2<T>(requestConfig)
    answer = response.result ?? response
  } else {
    answer = (await httpInstance.request(requestConfig)).data
  }
  if (answer?.code) throw new Error(answer.message)
  return answer
}

function get<T = any>(path: string, params?: object, options: RequestOptions = {}): Promise<CloudResult<T>> {
  return request<T>({ method: 'get', url: path, params, ...options, target: options.target || 'pelor-app' })
}

function post<T = any>(path: string, data?: object, options: RequestOptions = {}): Promise<CloudResult<T>> {
  return request<T>({ method: 'post', url: path, data, ...options, target: options.target || 'pelor-app' })
}

export const http = { get, post, request }
