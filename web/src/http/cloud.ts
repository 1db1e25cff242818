import dayjs from 'dayjs'
import type { CallFunctionResponse, UploadFileResult } from '@dcloudio/uni-cloud'
import { config } from '@/config'
import { uniCloud } from '@/uni/cloud'
import { getCompanyId } from '@/utils/auth'
import type { CloudRequest, CloudResult, RequestConfig } from './types'

/** Calls a cloud function with the action envelope; the response is raw, its result untested. */
export function requestV2<T = any>(requestConfig: RequestConfig): Promise<CallFunctionResponse<CloudResult<T>>> {
  const envelope: CloudRequest = {
    action: requestConfig.url,
    data: requestConfig.data || requestConfig.params || {},
    companyId: getCompanyId() || null,
  }
  return uniCloud.callFunction<CloudResult<T>>({ name: requestConfig.target || config.cloud.main, data: envelope })
}

/** The dated storage path of a temporary upload. */
export function tempFilePath(cloudPath: string | undefined, now = new Date()): string {
  const random = Math.random().toString(36).slice(-4)
  return `${cloudPath || 'temp-cloud-file'}/${dayjs(now).format('YYYYMM')}/${now.getTime()}-${random}.pdf`
}

export function uploadTempFile({ file, cloudPath }: { file: Blob; cloudPath?: string }): Promise<UploadFileResult> {
  return uniCloud.uploadFile({ filePath: file, cloudPath: tempFilePath(cloudPath), cloudPathAsRealPath: true })
}

Object.assign(uniCloud, { requestV2, uploadTempFile })
