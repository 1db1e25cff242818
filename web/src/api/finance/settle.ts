import { PC_ORIGIN, send } from '../send'
import type { ListQuery, Rows } from '../types'

const AREA = 'finance/settle/'

export const settleApi = {
  /** Settlement documents linked to the given documents. */
  listOrders: (query: ListQuery & { ordersIds: string[] }) => send<Rows>(AREA + 'listOrders', { ...query, ...PC_ORIGIN }),
  listStoreSettleStats: (query: ListQuery) => send<Rows>(AREA + 'listStoreSettleStats', { ...query, type: 'store', version: 2 }),
  listSupplierSettleStats: (query: ListQuery) =>
    send<Rows>(AREA + 'listSupplierSettleStats', { ...query, type: 'supplier', version: 2 }),
}
