import { send } from '../send'
import { createTradeOrdersApi, type UpdateOrdersQuery } from '../trade'
import type { OrdersIdQuery } from '../types'

const AREA = 'sales/orders/'

export const salesOrdersApi = {
  ...createTradeOrdersApi(AREA),
  deliverOrders: (query: OrdersIdQuery) => send<void>(AREA + 'deliverOrders', query),
  updateOrders: (query: UpdateOrdersQuery) => send<void>(AREA + 'updateOrders', query),
}
