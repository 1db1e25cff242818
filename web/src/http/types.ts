import type { ResponseType } from 'axios'

/** The data of every cloud-function call made for an action. */
export interface CloudRequest {
  action: string
  data: Record<string, unknown>
  companyId: string | null
}

/** What a cloud function answers for an action; a truthy `code` marks a failure. */
export interface CloudResult<T = any> {
  code?: number | string | boolean | null
  message?: string
  data: T
  errCode?: number | string
  errMsg?: string
  newToken?: { token: string; tokenExpired: number }
}

/** Arguments of list actions: page and the screen's filter fields. */
export type PageQuery<F extends object = Record<string, unknown>> = {
  pageNo: number
  pageSize: number
} & F

/** The `data` of a list action: the rows, or the rows of one page with the total. */
export type ListResult<T = any> = T[] | { data: T[]; total: number }

/** Options of `get` and `post`: only `target` (the cloud function) is used. */
export interface RequestOptions {
  target?: string
  hideLoading?: boolean
  [key: string]: unknown
}

/** The configuration `request` of `http` takes. */
export interface RequestConfig extends RequestOptions {
  method?: string
  url: string
  params?: any
  data?: any
  headers?: Record<string, string>
  responseType?: ResponseType
}
