import { send } from '../send'
import type { AnyRecord, ListQuery, Rows } from '../types'

const AREA = 'sales/report/'

export interface SalesStatsByDateQuery {
  startDay: number
  endDay: number
  dateType?: 'day'
}

export const salesReportApi = {
  getSalesStatsData: (query: { type: string } & AnyRecord) => send<AnyRecord>(AREA + 'getSalesStatsData', query),
  listSalesStatsDetail: (query: ListQuery) => send<Rows>(AREA + 'listSalesStatsDetail', query),
  groupSalesStatsByDate: (query: SalesStatsByDateQuery) =>
    send<Rows>(AREA + 'groupSalesStatsByDate', { dateType: 'day', ...query }),
}
