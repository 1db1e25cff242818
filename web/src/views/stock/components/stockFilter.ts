import { defaultDateRange } from '@/components/PvDateRange/defaultRange'

export interface StockFilter {
  dateRange: [number, number]
  keyword: string
}

/** From the start of the day 90 days back to the end of today, no keyword. */
export const stockFilterStart = (): StockFilter => ({ dateRange: defaultDateRange(), keyword: '' })

/** What a stock list sends for its filter. */
export const stockFilterQuery = ({ dateRange, keyword }: StockFilter) => ({
  startDay: dateRange[0],
  endDay: dateRange[1],
  keyword,
})
