import { send } from '../send'
import type { AnyRecord, ListQuery, Rows } from '../types'

const AREA = 'sales/report/'

export interface SalesStatsByDateQuery {
  startDay: number
  endDay: number
  dateType?: 'day'
}

/** Orders or returns of a customer or member report: their amounts and counts, in cents. */
export interface OrdersFigures {
  orders_amount: number
  orders_count: number
  discount_amount: number
  extentfee_amount?: number
}

/** One ranked entry of a sales report: a customer, goods, category, brand, member or day; money in cents. */
export interface SalesStatsRow {
  _id?: string
  category_id?: string
  biz_id?: string
  biz_name?: string
  goods_name?: string
  category_name?: string
  brand_name?: string
  store_name?: string
  date?: string
  name?: string
  total_count?: number
  total_amount?: number
  /** Percent of the whole. */
  total_rate?: number
  total_cost_amount?: number
  total_profit_amount?: number
  total_profit_rate?: number
  sales_amount?: number
  sales_count?: number
  refund_amount?: number
  refund_count?: number
  orders?: OrdersFigures
  refund?: OrdersFigures
  [field: string]: unknown
}

/** The totals of a report: the ranked entries, or one target's summary as the first of them. */
export interface SalesStats {
  data?: SalesStatsRow[]
  [field: string]: unknown
}

export const salesReportApi = {
  getSalesStatsData: (query: { type: string } & AnyRecord) => send<SalesStats>(AREA + 'getSalesStatsData', query),
  listSalesStatsDetail: (query: ListQuery) => send<Rows<SalesStatsRow>>(AREA + 'listSalesStatsDetail', query),
  groupSalesStatsByDate: (query: SalesStatsByDateQuery) =>
    send<Rows<SalesStatsRow>>(AREA + 'groupSalesStatsByDate', { dateType: 'day', ...query }),
}
