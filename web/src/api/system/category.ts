import { send } from '../send'
import type { AnyRecord, IdQuery, Rows, SaveQuery } from '../types'

const AREA = 'system/category/'

/** Party categories (customer groups and the like), kept per type. */
export const categoryApi = {
  listCategory: (query: { type: string; tree?: boolean }) => send<Rows>(AREA + 'listCategory', query),
  getCategory: (query: IdQuery) => send<AnyRecord>(AREA + 'getCategory', query),
  saveCategory: (query: SaveQuery) => send<string>(AREA + 'saveCategory', query),
  deleteCategory: (query: IdQuery) => send(AREA + 'deleteCategory', query),
}
