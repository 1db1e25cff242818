import { V2, send } from '../send'
import type { AnyRecord, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'system/setting/'

/** A stored record whose `data` holds the values; absent when never saved. */
export interface StoredValue<T = AnyRecord> {
  data?: T
  [field: string]: any
}

export interface NamedSetting {
  name: string
  data?: AnyRecord
}

export const settingApi = {
  getSettingData: (query: { name: string }) => send<StoredValue | null>(AREA + 'getSettingData', query),
  getSettings: (query: { names: string[] }) => send<NamedSetting[]>(AREA + 'getSettings', query),
  saveSettingData: (query: { data: AnyRecord; name: string }) => send(AREA + 'saveSettingData', query),
  getThemeData: (query: { name: string }) => send<StoredValue<unknown> | null>(AREA + 'getThemeData', query),
  saveThemeData: (query: { data: unknown; name: string }) => send(AREA + 'saveThemeData', query),
  listBillNoSet: (query: ListQuery = {}) => send<Rows>(AREA + 'listBillNoSet', query),
  saveBillNoSet: (query: SaveQuery) => send<string>(AREA + 'saveBillNoSet', { ...query, ...V2 }),
}
