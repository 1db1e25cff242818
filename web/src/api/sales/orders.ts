import { send } from '../send'
import { createTradeOrdersApi } from '../trade'
import type { AnyRecord, OrdersIdQuery } from '../types'

/** One partial update of a sales order; "deliver" carries `deliverType`, `deliverDate` and `bizInfo`. */
export interface OrdersUpdate {
  type: string
  [field: string]: any
}

const AREA = 'sales/orders/'

export const salesOrdersApi = {
  ...createTradeOrdersApi(AREA),
  deliverOrders: (query: OrdersIdQuery) => send(AREA + 'deliverOrders', query),
  updateOrders: (query: OrdersIdQuery & { upDatas: OrdersUpdate[] } & AnyRecord) => send(AREA + 'updateOrders', query),
}
