import { PC_ORIGIN, send } from '../send'
import type { AnyRecord, ListQuery, OrdersIdQuery, Rows } from '../types'
import type { StockOrders } from './types'

const AREA = 'stock/orders/'

export const stockOrdersApi = {
  listOrders: (query: ListQuery & { direction?: number | string; ordersIds?: string[] }) =>
    send<Rows<StockOrders>>(AREA + 'listOrders', { ...query, ...PC_ORIGIN }),
  getOrders: (query: OrdersIdQuery) => send<StockOrders>(AREA + 'getOrders', query),
  /** Saves a stock-in document. */
  intoOrders: (query: { data: AnyRecord }) => send<string>(AREA + 'intoOrders', query),
  /** Saves a stock-out document. */
  outOrders: (query: { data: AnyRecord }) => send<string>(AREA + 'outOrders', query),
  approvedOrders: (query: OrdersIdQuery) => send<void>(AREA + 'approvedOrders', query),
  deleteOrders: (query: OrdersIdQuery) => send<void>(AREA + 'deleteOrders', query),
}
