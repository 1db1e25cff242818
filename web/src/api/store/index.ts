import { EXPORT_FLAGS, send } from '../send'
import type { FileAnswer, ListQuery, Rows } from '../types'
import type { Customer } from './types'

const AREA = 'store/index/'

export interface PartyListQuery extends ListQuery {
  keyword?: string
  tagId?: string
  cateId?: string
  simple?: boolean
  state?: number
  ids?: string[]
}

/** Customers. */
export const storeApi = {
  listStore: (query: PartyListQuery & { hasAccount?: boolean }) => send<Rows<Customer>>(AREA + 'listStore', query),
  getStore: (query: { storeId: string }) => send<Customer>(AREA + 'getStore', query),
  saveStore: (query: { storeId?: string; data: Partial<Customer> }) => send<string>(AREA + 'saveStore', query),
  deleteStore: (query: { storeId: string }) => send<void>(AREA + 'deleteStore', query),
  exportStore: (query: ListQuery) => send<FileAnswer>(AREA + 'exportStore', { ...query, ...EXPORT_FLAGS }),
  importStore: (query: { data: Record<string, unknown>[] }) => send<{ count: number }>(AREA + 'importStore', query),
  setStoreCates: (query: { storeIds: string[]; cateIds: string[] }) => send<void>(AREA + 'setStoreCates', query),
  setStoreTags: (query: { storeIds: string[]; tagIds: string[] }) => send<void>(AREA + 'setStoreTags', query),
}
