import { send } from '../send'
import type { ListQuery, Rows, SaveOrdersQuery } from '../types'
import { createVoucherActions } from './voucher'

const AREA = 'finance/transfer/'

export const fundTransferApi = {
  ...createVoucherActions(AREA),
  listOrders: (query: ListQuery) => send<Rows>(AREA + 'listOrders', query),
  saveOrders: (query: SaveOrdersQuery) => send<string>(AREA + 'saveOrders', query),
}
