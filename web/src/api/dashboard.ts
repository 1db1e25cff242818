import { send } from './send'
import type { AnyRecord } from './types'

/** Sales of a period: amount in cents and number of orders. */
export interface SalesFigures {
  orders_total_amount: number
  orders_total_count: number
}

/** The home page's figures: today's and this month's sales, this month's receipts and payments; money in cents. */
export interface HomeStats {
  dayData: SalesFigures
  monthData: SalesFigures
  receiptData: { receipt_total_amount: number; receipt_orders_count: number }
  paymentData: { payment_total_amount: number; payment_orders_count: number }
}

export const dashboardApi = {
  getHomeStatsData: (period: AnyRecord = {}) => send<Partial<HomeStats>>('dashboard/getHomeStatsData', period),
}
