import { send } from '../send'
import type { AnyRecord, IdQuery, ListQuery, Rows, SaveQuery, SortQuery } from '../types'

const AREA = 'goods/brand/'

export const brandActions = {
  listBrand: (query: ListQuery = {}) => send<Rows>(AREA + 'listBrand', query),
  getBrand: (query: IdQuery) => send<AnyRecord>(AREA + 'getBrand', query),
  saveBrand: (query: SaveQuery) => send<string>(AREA + 'saveBrand', query),
  deleteBrand: (query: IdQuery) => send(AREA + 'deleteBrand', query),
  sortBrand: (query: SortQuery) => send(AREA + 'sortBrand', query),
}
