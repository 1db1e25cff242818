import { send } from '../send'
import type { IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'deliver/address/'

export const deliverAddressApi = {
  listAddress: (query: ListQuery & { keyword?: string; simple?: boolean }) => send<Rows>(AREA + 'listAddress', query),
  saveAddress: (query: SaveQuery) => send<string>(AREA + 'saveAddress', query),
  deleteAddress: (query: IdQuery) => send(AREA + 'deleteAddress', query),
}
