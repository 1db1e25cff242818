import { send } from './send'
import type { AnyRecord, Answer, OrdersIdQuery, OrdersView, OrdersViewQuery } from './types'

/** Document kinds that can be read and printed by kind. */
export type PrintableKind = 'sales' | 'sales-refund' | 'purchase' | 'purchase-refund' | 'receipt' | 'payment'

const AREAS: Record<PrintableKind, string> = {
  sales: 'sales/orders/',
  'sales-refund': 'sales/refund/',
  purchase: 'purchase/orders/',
  'purchase-refund': 'purchase/refund/',
  receipt: 'finance/receipt/',
  payment: 'finance/payment/',
}

export const ORDERS_READ_ACTIONS = mapAreas('getOrders')
export const ORDERS_VIEW_ACTIONS = mapAreas('getOrdersView')

function mapAreas(action: string): Readonly<Record<PrintableKind, string>> {
  const entries = Object.entries(AREAS).map(([kind, area]) => [kind, area + action])
  return Object.freeze(Object.fromEntries(entries)) as Record<PrintableKind, string>
}

function sendByKind<T>(actions: Record<string, string>, kind: string, query: object): Answer<T> {
  if (!Object.hasOwn(actions, kind)) return Promise.reject(new Error('no support type:' + kind))
  return send<T>(actions[kind], query)
}

/** Reads a document of the given kind; an unknown kind fails with "no support type:" and the kind. */
export function getOrdersByType(kind: string, query: OrdersIdQuery & AnyRecord): Answer<AnyRecord> {
  return sendByKind(ORDERS_READ_ACTIONS, kind, query)
}

/** Reads the print view of a document of the given kind. */
export function getOrdersViewByType(kind: string, query: OrdersViewQuery): Answer<OrdersView> {
  return sendByKind(ORDERS_VIEW_ACTIONS, kind, { ...query, vtype: 'print' })
}
