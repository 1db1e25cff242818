import { EXPORT_FLAGS, PC_ORIGIN, send } from '../send'
import type {
  AnyRecord,
  FileAnswer,
  ListQuery,
  OrdersIdQuery,
  OrdersView,
  OrdersViewQuery,
  Rows,
  SaveOrdersQuery,
} from '../types'

/** The actions shared by receipts and payments. */
export function createSettleOrdersApi(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    exportOrders: (query: ListQuery) => send<FileAnswer>(area + 'exportOrders', { ...query, ...EXPORT_FLAGS }),
    getOrders: (query: OrdersIdQuery) => send<AnyRecord>(area + 'getOrders', query),
    getOrdersView: (query: OrdersViewQuery) => send<OrdersView>(area + 'getOrdersView', { ...query, vtype: 'print' }),
    createOrders: (query: SaveOrdersQuery) => send<string>(area + 'createOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send(area + 'approvedOrders', query),
    chargeOffOrders: (query: OrdersIdQuery) => send(area + 'chargeOffOrders', query),
    deleteOrders: (query: OrdersIdQuery) => send(area + 'deleteOrders', query),
  }
}
