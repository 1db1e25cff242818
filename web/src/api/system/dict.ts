import { send } from '../send'
import type { IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'system/dict/'

export interface DictItem {
  name: string
  value: any
  [field: string]: any
}

export interface Dict {
  code: string
  name: string
  children?: DictItem[]
  [field: string]: any
}

export const dictApi = {
  /** Every dictionary with its items. */
  getDictData: () => send<Dict[]>(AREA + 'getDictData'),
  listDict: (query: ListQuery) => send<Rows<Dict>>(AREA + 'listDict', query),
  getDict: (query: IdQuery) => send<Dict>(AREA + 'getDict', query),
  saveDict: (query: SaveQuery) => send<string>(AREA + 'saveDict', query),
  deleteDict: (query: IdQuery) => send(AREA + 'deleteDict', query),
  listDictItem: (query: ListQuery & { code: string }) => send<Rows<DictItem>>(AREA + 'listDictItem', query),
  getDictItem: (query: IdQuery) => send<DictItem>(AREA + 'getDictItem', query),
  saveDictItem: (query: SaveQuery) => send<string>(AREA + 'saveDictItem', query),
}
