import { PC_ORIGIN, send } from '../send'
import type { AnyRecord, ListQuery, Rows } from '../types'
import { createVoucherActions } from './voucher'

const AREA = 'finance/chargeoff/'

/** The charge-off entry wraps its document: {`data`: {`ordersId`, `data`}}. */
export interface ChargeoffCreateQuery {
  data: { ordersId?: string; data: AnyRecord }
  ordersId?: string
}

export const chargeoffApi = {
  ...createVoucherActions(AREA),
  listOrders: (query: ListQuery) => send<Rows>(AREA + 'listOrders', { ...query, ...PC_ORIGIN }),
  createOrders: (query: ChargeoffCreateQuery) => send<string>(AREA + 'createOrders', query),
}
