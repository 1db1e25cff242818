import { send } from '../send'
import type { AnyRecord, IdQuery, IdsQuery, Rows, SaveQuery } from '../types'

const AREA = 'organization/department/'

export const deptApi = {
  list: (query: { tree?: boolean } = { tree: true }) => send<Rows>(AREA + 'list', query),
  detail: (query: IdQuery) => send<AnyRecord>(AREA + 'detail', query),
  save: (query: SaveQuery) => send<string>(AREA + 'save', query),
  delete: (query: IdsQuery) => send(AREA + 'delete', query),
}
