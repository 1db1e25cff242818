import { send } from '../send'
import type { AnyRecord, IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'finance/account/'

export interface FundAccount {
  _id: string
  /** The `account_id` on documents; preset accounts carry "10" to "19". */
  code: string
  name: string
  /** Cents: opening + receipts − payments. */
  balance?: number
  [field: string]: any
}

export const accountApi = {
  listAccount: (query: ListQuery & { keyword?: string; showBalance?: boolean; simple?: boolean }) =>
    send<Rows<FundAccount>>(AREA + 'listAccount', query),
  getAccount: (query: IdQuery) => send<FundAccount>(AREA + 'getAccount', query),
  saveAccount: (query: SaveQuery) => send<string>(AREA + 'saveAccount', query),
  deleteAccount: (query: IdQuery) => send(AREA + 'deleteAccount', query),
  modifyAccountBalance: (query: IdQuery & { data: AnyRecord }) => send(AREA + 'modifyAccountBalance', query),
}
