import { report } from './stat'
import { getStorageSync, setStorageSync } from './storage'
import { getSystemInfoSync } from './system-info'
import type { Uni, UniTransport } from './types'

/**
 * Installs the global `uni` object: exactly the operations the cloud client
 * library calls, plus `report`; its requests and uploads go through `transport`.
 */
export function installUni(transport: UniTransport): void {
  const uni: Uni = {
    getStorageSync,
    setStorageSync,
    getSystemInfoSync,
    request: transport.request,
    uploadFile: transport.uploadFile,
    report,
  }
  window.uni = uni
}
