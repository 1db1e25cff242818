import { send } from '../send'
import type { AnyRecord, IdQuery, ListQuery, Rows, SaveQuery, SortQuery } from '../types'

const AREA = 'goods/units/'

export const unitsActions = {
  listUnit: (query: ListQuery = {}) => send<Rows>(AREA + 'listUnit', query),
  getUnit: (query: IdQuery) => send<AnyRecord>(AREA + 'getUnit', query),
  saveUnit: (query: SaveQuery) => send<string>(AREA + 'saveUnit', query),
  deleteUnit: (query: IdQuery) => send(AREA + 'deleteUnit', query),
  sortUnit: (query: SortQuery) => send(AREA + 'sortUnit', query),
}
