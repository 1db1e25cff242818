import dayjs, { type ConfigType } from 'dayjs'
import type { SalesStatsByDateQuery, SalesStatsRow } from '@/api/sales/report'
import { getDateSeries } from '@/utils/date'
import { centsToYuan } from '@/utils/money'

/** One day of the trend: sales in yuan and the number of orders. */
export interface TrendPoint {
  date: string
  amount: number
  count: number
}

/**
 * The trend's days: from this moment 31 days back (not from a day's start) to
 * the end of the month, so the month's remaining days show as zeros.
 */
export function trendQuery(now: ConfigType = Date.now()): SalesStatsByDateQuery {
  const moment = dayjs(now)
  return { startDay: moment.subtract(31, 'day').valueOf(), endDay: moment.endOf('month').valueOf(), dateType: 'day' }
}

/** One point per day of the query; days the answer leaves out count as 0 and 0. */
export function trendPoints(query: SalesStatsByDateQuery, rows: SalesStatsRow[]): TrendPoint[] {
  const byDate = new Map(rows.map((row) => [row.date, row]))
  return getDateSeries(query.startDay, query.endDay).map(({ date }) => {
    const row = byDate.get(date)
    return { date, amount: centsToYuan(row?.orders_total_amount ?? 0), count: Number(row?.orders_total_count ?? 0) }
  })
}
