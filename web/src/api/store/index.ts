import { EXPORT_FLAGS, send } from '../send'
import type { AnyRecord, FileAnswer, ListQuery, Rows } from '../types'

const AREA = 'store/index/'

export interface PartyListQuery extends ListQuery {
  keyword?: string
  simple?: boolean
  state?: number
  ids?: string[]
}

/** Customers. */
export const storeApi = {
  listStore: (query: PartyListQuery & { hasAccount?: boolean }) => send<Rows>(AREA + 'listStore', query),
  getStore: (query: { storeId: string }) => send<AnyRecord>(AREA + 'getStore', query),
  saveStore: (query: { storeId?: string; data: AnyRecord }) => send<string>(AREA + 'saveStore', query),
  deleteStore: (query: { storeId: string }) => send(AREA + 'deleteStore', query),
  exportStore: (query: ListQuery) => send<FileAnswer>(AREA + 'exportStore', { ...query, ...EXPORT_FLAGS }),
  importStore: (query: { data: AnyRecord[] }) => send(AREA + 'importStore', query),
  setStoreCates: (query: { storeIds: string[]; cateIds: string[] }) => send(AREA + 'setStoreCates', query),
  setStoreTags: (query: { storeIds: string[]; tagIds: string[] }) => send(AREA + 'setStoreTags', query),
}
