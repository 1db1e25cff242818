import { config } from '@/config'
import { getDeviceInfo } from '@/utils/device'

export interface SystemInfo {
  APPID: string
  DEVICEID: string
  appId: string
  appLanguage: string
  appName: string
  appVersion: string
  browserName: string
  browserVersion: string
  deviceId: string
  deviceModel: string
  deviceOrientation: string
  deviceType: string
  devicePixelRatio: number
  ua: string
  version: string
  windowHeight: number
  windowWidth: number
  uniPlatform: string
}

/** The system information the cloud client library sends as `clientInfo`. */
export function getSystemInfoSync(): SystemInfo {
  const { deviceId, browser } = getDeviceInfo()
  return {
    APPID: config.appId,
    DEVICEID: deviceId,
    appId: config.appId,
    appLanguage: navigator.language || 'zh-CN',
    appName: config.name,
    appVersion: config.version,
    browserName: browser.name ?? '',
    browserVersion: browser.version ?? '',
    deviceId,
    deviceModel: 'PC',
    deviceOrientation: 'portrait',
    deviceType: 'pc',
    devicePixelRatio: window.devicePixelRatio,
    ua: navigator.userAgent,
    version: config.version,
    windowHeight: window.screen.height,
    windowWidth: window.screen.width,
    uniPlatform: 'web',
  }
}
