import { send } from '../send'
import type { IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'goods/props/'

export const propsActions = {
  listProps: (query: ListQuery = {}) => send<Rows>(AREA + 'listProps', query),
  saveProps: (query: SaveQuery) => send<string>(AREA + 'saveProps', query),
  deleteProps: (query: IdQuery) => send(AREA + 'deleteProps', query),
}
