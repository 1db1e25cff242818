/**
 * The delivery settings as the page edits them. Secrets come back empty:
 * left empty, a save keeps the stored one.
 */
import type { AnyRecord } from '@/api/types'

export interface ExpressChannel {
  code: string
  name: string
  partnerId: string
  partnerKey: string
  partnerSecret: string
  partnerName: string
  netName: string
  orderCode: string
  checkMan: string
  remark: string
}

export interface DeliverySettings {
  useMode: 'cainiao' | 'kd100'
  enableCainiao: boolean
  cnToken: string
  useChannels: ExpressChannel[]
  enableOrderApi?: boolean
  orderApiKey?: string
  orderApiSecret?: string
  enableQueryApi?: boolean
  queryApiKey?: string
  queryApiSecret?: string
}

export const defaultSettings = (): DeliverySettings => ({ useMode: 'cainiao', enableCainiao: true, cnToken: '', useChannels: [] })

export const emptyChannel = (): ExpressChannel => ({
  code: '',
  name: '',
  partnerId: '',
  partnerKey: '',
  partnerSecret: '',
  partnerName: '',
  netName: '',
  orderCode: '',
  checkMan: '',
  remark: '',
})

export const settingsOf = (stored: AnyRecord | undefined): DeliverySettings => ({ ...defaultSettings(), ...(stored ?? {}) })

/** A saved entry replaces the one with the same carrier code, else joins the end. */
export function putChannel(channels: ExpressChannel[], entry: ExpressChannel): ExpressChannel[] {
  const at = channels.findIndex((channel) => channel.code === entry.code)
  return at < 0 ? [...channels, entry] : channels.map((channel, i) => (i === at ? entry : channel))
}

/** The platform's automatic authorisation page for this client and app. */
export function autoAuthAddress(autoAuthUrl: string, appKey: string, appId: string, redirectUrl: string): string {
  const query = new URLSearchParams({ isvAppKey: appKey, ext: appId, redirectUrl })
  return `${autoAuthUrl}${autoAuthUrl.includes('?') ? '&' : '?'}${query}`
}
