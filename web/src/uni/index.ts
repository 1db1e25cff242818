import { uniRequest, uniUploadFile } from '@/http/uni-transport'
import { report } from './stat'
import { getStorageSync, setStorageSync } from './storage'
import { getSystemInfoSync } from './system-info'
import type { Uni } from './types'

/** Installs the global `uni` object: exactly the operations the cloud client library calls, plus `report`. */
export function installUni(): void {
  const uni: Uni = {
    getStorageSync,
    setStorageSync,
    getSystemInfoSync,
    request: uniRequest,
    uploadFile: uniUploadFile,
    report,
  }
  window.uni = uni
}
