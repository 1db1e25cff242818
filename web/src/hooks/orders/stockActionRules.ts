/** Which actions a stock document offers, what each sends and what follows, for the shared action runner. */
import { stockOrdersApi } from '@/api/stock/orders'
import type { StockOrders } from '@/api/stock/types'
import type { ActionRule } from './actionRules'

export type StockOrdersAction = 'approve' | 'delete'

const stateOf = (doc: Pick<StockOrders, 'state'>) => Number(doc.state ?? 0)

export const STOCK_ORDERS_ACTIONS: Record<StockOrdersAction, ActionRule<StockOrders>> = {
  approve: {
    visible: (doc, v) => stateOf(doc) === 0 && v.hasPermission(['stock-orders-approve', 'approve-orders-all']),
    request: stockOrdersApi.approvedOrders,
    message: '已审核通过',
    then: 'refresh',
  },
  delete: {
    visible: (doc, v) =>
      v.isAdmin() ||
      (v.isSelfOrAdmin(doc.create_uid) && stateOf(doc) === 0) ||
      (v.hasPermission(['approve-orders-all', 'stock-orders-delete']) && stateOf(doc) <= 1),
    request: stockOrdersApi.deleteOrders,
    message: '单据已作废',
    then: 'close',
  },
}
