import { describe, expect, it } from 'vitest'
import { getSystemInfoSync } from './system-info'

describe('getSystemInfoSync', () => {
  it('describes this client with the stored device id', () => {
    localStorage.setItem('__DC_STAT_UUID', '12345678901234567890')
    expect(getSystemInfoSync()).toMatchObject({
      APPID: '__UNI__LOCAL0001',
      appId: '__UNI__LOCAL0001',
      DEVICEID: '12345678901234567890',
      deviceId: '12345678901234567890',
      appName: 'VantroPC版',
      appVersion: '2.0.49',
      version: '2.0.49',
      deviceModel: 'PC',
      deviceOrientation: 'portrait',
      deviceType: 'pc',
      uniPlatform: 'web',
      ua: navigator.userAgent,
      windowWidth: window.screen.width,
      windowHeight: window.screen.height,
    })
  })
})
