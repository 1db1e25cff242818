import type { AxiosError, AxiosResponse, InternalAxiosRequestConfig } from 'axios'
import { Message, Notification } from '@arco-design/web-vue'
import { getToken } from '@/utils/auth'
import { finishProgress, startProgress } from './progress'
import { countSessionFailure } from './session-failures'
import { onMembershipLost, onSessionLost } from './session-lost'
import { isCloudAddress } from './token-scope'
import {
  COMPANY_MEMBER_FAILED_TEXT,
  DEFAULT_FAILURE_TEXT,
  HTTP_STATUS_TEXTS,
  IDENTITY_ERROR_TEXTS,
  TOKEN_INVALID_TEXT,
  TRANSPORT_ERROR_TEXT,
} from './texts'

const TOKEN_FAILURE_CODES: ReadonlyArray<unknown> = ['uni-id-token-expired', 'uni-id-check-token-failed', 401]
const COMPANY_MEMBER_FAILED_CODE = 'uni-id-company-member-failed'
const SHORT_MESSAGE_MAX_LENGTH = 15

type RequestConfigWithOptions = InternalAxiosRequestConfig & { hideLoading?: boolean }

export function onRequest(requestConfig: RequestConfigWithOptions): RequestConfigWithOptions {
  if (!requestConfig.hideLoading) startProgress()
  const token = getToken()
  if (token && isCloudAddress(requestConfig.url, requestConfig.baseURL)) {
    requestConfig.headers.set('token', token)
  }
  return requestConfig
}

export function onRequestError(error: unknown): Promise<never> {
  finishProgress()
  return Promise.reject(error)
}

interface AnswerBody {
  code?: unknown
  message?: string
  success?: boolean
  errCode?: unknown
  data?: { code?: unknown; errCode?: unknown; message?: string; errMsg?: string } | null
}

/** The failure code and message of an answer; the platform's envelope carries them inside `data`. */
export function readAnswer(body: AnswerBody | null | undefined): { code: unknown; message: string | undefined } {
  const { code, message, success, errCode, data } = body || {}
  if (success === true) {
    const inner = data || {}
    return { code: inner.code || inner.errCode, message: inner.message || inner.errMsg }
  }
  return { code: code || errCode, message }
}

/** Shows a failure text: a short one as a message, a longer one as a notification. */
export function showFailure(text: string): void {
  if (text.length <= SHORT_MESSAGE_MAX_LENGTH) Message.error(text)
  else Notification.error(text)
}

export function onResponse(response: AxiosResponse): AxiosResponse | Promise<never> {
  const { code, message } = readAnswer(response.data)
  if (TOKEN_FAILURE_CODES.includes(code)) {
    finishProgress()
    countSessionFailure()
    onSessionLost()
    return Promise.reject(new Error(TOKEN_INVALID_TEXT))
  }
  if (code === COMPANY_MEMBER_FAILED_CODE) {
    finishProgress()
    onMembershipLost()
    return Promise.reject(new Error(COMPANY_MEMBER_FAILED_TEXT))
  }
  if (code) showFailure(IDENTITY_ERROR_TEXTS[String(code)] || message || DEFAULT_FAILURE_TEXT)
  finishProgress()
  return response
}

export function onResponseError(error: AxiosError): Promise<never> {
  finishProgress()
  Message.clear()
  const status = error.response?.status
  Message.error((status !== undefined && HTTP_STATUS_TEXTS[status]) || TRANSPORT_ERROR_TEXT)
  return Promise.reject(error)
}
