import { PC_ORIGIN, send } from '../send'
import type { AnyRecord, ListQuery, OrdersIdQuery, Rows, SaveOrdersQuery } from '../types'

/** The actions shared by transfers and inventory counts, which the cloud executes into stock documents. */
export function createExecutableOrdersApi(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    getOrders: (query: OrdersIdQuery) => send<AnyRecord>(area + 'getOrders', query),
    saveOrders: (query: SaveOrdersQuery) => send<string>(area + 'saveOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send(area + 'approvedOrders', query),
    /** Executes the document: the cloud writes its stock documents. */
    processOrders: (query: OrdersIdQuery) => send(area + 'processOrders', query),
    completeOrders: (query: OrdersIdQuery) => send(area + 'completeOrders', query),
    deleteOrders: (query: OrdersIdQuery) => send(area + 'deleteOrders', query),
  }
}
