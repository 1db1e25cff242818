import { EXPORT_FLAGS, PC_ORIGIN, send } from './send'
import type { AnyRecord, FileAnswer, ListQuery, OrdersIdQuery, OrdersView, OrdersViewQuery, Rows, SaveOrdersQuery } from './types'

export interface ExportOrdersQuery extends ListQuery {
  /** Ids of the checked rows. */
  ordersIds?: string[]
  hasDetail?: boolean
  hasCostProfit?: boolean
}

export interface ApplyStockQuery extends OrdersIdQuery {
  warehouseId: string
  /** Sent by purchase documents. */
  warehouseName?: string
}

/** The actions shared by sales orders, sales returns, purchase orders and purchase returns. */
export function createTradeOrdersApi<T = AnyRecord>(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows<T>>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    exportOrders: (query: ExportOrdersQuery) => send<FileAnswer>(area + 'exportOrders', { ...query, ...EXPORT_FLAGS }),
    getOrders: (query: OrdersIdQuery & AnyRecord) => send<T>(area + 'getOrders', query),
    getOrdersView: (query: OrdersViewQuery) => send<OrdersView>(area + 'getOrdersView', { ...query, vtype: 'print' }),
    saveOrders: (query: SaveOrdersQuery<T>) => send<string>(area + 'saveOrders', query),
    /** Voids the document. */
    deleteOrders: (query: OrdersIdQuery) => send(area + 'deleteOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send(area + 'approvedOrders', query),
    applyStockOrders: (query: ApplyStockQuery) => send(area + 'applyStockOrders', query),
    /** Steps the document back. */
    cancelOrders: (query: OrdersIdQuery) => send(area + 'cancelOrders', query),
    completeOrders: (query: OrdersIdQuery) => send(area + 'completeOrders', query),
  }
}
