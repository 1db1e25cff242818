import { PC_ORIGIN, send } from '../send'
import type { AnyRecord, ListQuery, OrdersIdQuery, Rows } from '../types'

const AREA = 'deliver/orders/'

export interface CreateDeliverItem {
  ordersId: string
  ordersNo: string
  deliverDate: number
  bizInfo: AnyRecord
  remark?: string
}

export const deliverOrdersApi = {
  listOrders: (query: ListQuery & { ordersIds?: string[] }) => send<Rows>(AREA + 'listOrders', { ...query, ...PC_ORIGIN }),
  getOrders: (query: OrdersIdQuery) => send<AnyRecord>(AREA + 'getOrders', query),
  saveOrders: (query: { data: AnyRecord; id?: string; from?: string }) => send<string>(AREA + 'saveOrders', query),
  /** Creates delivery documents for trading documents of one kind; answers their ids. */
  createOrdersByWith: (query: { datas: CreateDeliverItem[]; type: string }) => send<string[]>(AREA + 'createOrdersByWith', query),
  approvedOrders: (query: OrdersIdQuery) => send(AREA + 'approvedOrders', query),
  completeOrders: (query: OrdersIdQuery) => send(AREA + 'completeOrders', query),
  deleteOrders: (query: OrdersIdQuery) => send(AREA + 'deleteOrders', query),
  /** Takes waybills; the answer is the document with its `express_rets`. */
  deployOrders: (query: OrdersIdQuery & { data: AnyRecord }) => send<AnyRecord>(AREA + 'deployOrders', query),
  deleteOrdersExpress: (query: OrdersIdQuery & { data: { cpCode?: string; waybillCode?: string } }) =>
    send(AREA + 'deleteOrdersExpress', query),
}
