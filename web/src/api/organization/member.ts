import type { PartyListQuery } from '../store'
import { send } from '../send'
import type { AnyRecord, IdQuery, IdsQuery, Rows, SaveQuery } from '../types'

const AREA = 'organization/member/'

export const memberApi = {
  list: (query: PartyListQuery) => send<Rows>(AREA + 'list', query),
  detail: (query: IdQuery) => send<AnyRecord>(AREA + 'detail', query),
  save: (query: SaveQuery) => send<string>(AREA + 'save', query),
  delete: (query: IdsQuery) => send(AREA + 'delete', query),
  /** Creates the member's login account. */
  saveAccount: (query: SaveQuery) => send(AREA + 'saveAccount', query),
  updateAccount: (query: SaveQuery) => send(AREA + 'updateAccount', query),
}
