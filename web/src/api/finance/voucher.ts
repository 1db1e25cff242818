import { send } from '../send'
import type { AnyRecord, OrdersIdQuery } from '../types'

/** Reading, approving and voiding a settlement voucher that is never edited after saving. */
export function createVoucherActions(area: string) {
  return {
    getOrders: (query: OrdersIdQuery) => send<AnyRecord>(area + 'getOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send(area + 'approvedOrders', query),
    deleteOrders: (query: OrdersIdQuery) => send(area + 'deleteOrders', query),
  }
}
