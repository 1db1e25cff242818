import { send } from '../send'
import type { IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'stock/warehouse/'

/** 1 normal, 0 disabled, 2 locked: no stock moves. */
export type WarehouseState = 0 | 1 | 2

export interface Warehouse {
  _id: string
  name: string
  code?: string
  remark?: string
  state: WarehouseState
  [field: string]: any
}

export const warehouseApi = {
  list: (query: ListQuery & { keyword?: string; simple?: boolean } = {}) => send<Rows<Warehouse>>(AREA + 'list', query),
  save: (query: SaveQuery<Partial<Warehouse>>) => send<string>(AREA + 'save', query),
  delete: (query: IdQuery) => send<void>(AREA + 'delete', query),
  updateLock: (query: IdQuery & { locked: boolean }) => send<void>(AREA + 'updateLock', query),
}
