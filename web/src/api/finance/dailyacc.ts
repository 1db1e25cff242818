import { send } from '../send'
import type { ListQuery, Rows, SaveOrdersQuery } from '../types'
import { createVoucherActions } from './voucher'

const AREA = 'finance/dailyacc/'

export const dailyaccApi = {
  ...createVoucherActions(AREA),
  listOrders: (query: ListQuery & { type?: number | string }) => send<Rows>(AREA + 'listOrders', query),
  createOrders: (query: SaveOrdersQuery & { type: number | string }) => send<string>(AREA + 'createOrders', query),
}
