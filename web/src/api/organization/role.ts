import { send } from '../send'
import type { AnyRecord, IdQuery, IdsQuery, ListQuery, SaveQuery } from '../types'

const AREA = 'organization/role/'

export interface Role {
  _id: string
  name: string
  state?: number
  [field: string]: any
}

export const roleApi = {
  list: (query: ListQuery) => send<{ data: Role[]; total: number }>(AREA + 'list', query),
  detail: (query: IdQuery) => send<AnyRecord>(AREA + 'detail', query),
  save: (query: SaveQuery) => send<string>(AREA + 'save', query),
  delete: (query: IdsQuery) => send(AREA + 'delete', query),
}
