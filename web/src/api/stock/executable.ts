import { PC_ORIGIN, send } from '../send'
import type { ListQuery, OrdersIdQuery, Rows, SaveOrdersQuery } from '../types'
import type { ExecutableOrders } from './types'

/** The actions shared by transfers and inventory counts, which the cloud executes into stock documents. */
export function createExecutableOrdersApi(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows<ExecutableOrders>>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    getOrders: (query: OrdersIdQuery) => send<ExecutableOrders>(area + 'getOrders', query),
    saveOrders: (query: SaveOrdersQuery<ExecutableOrders>) => send<string>(area + 'saveOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send<void>(area + 'approvedOrders', query),
    /** Executes the document: the cloud writes its stock documents. */
    processOrders: (query: OrdersIdQuery) => send<void>(area + 'processOrders', query),
    completeOrders: (query: OrdersIdQuery) => send<void>(area + 'completeOrders', query),
    deleteOrders: (query: OrdersIdQuery) => send<void>(area + 'deleteOrders', query),
  }
}
