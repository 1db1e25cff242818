import type { PageArgs } from '@/hooks/useTable'
import type { AnyRecord } from '@/api/types'

export const DATE_SORT = { asc: ['orders_date', 'asc'], desc: ['orders_date', 'desc'] } as const

export interface OrdersPickOptions {
  ordersType?: string
  reqParams?: AnyRecord
  disabledIds?: string[]
  success?: (rows: AnyRecord[]) => void
}

export interface PickerFilters {
  reqParams: AnyRecord
  ordersIds: string[]
  keyword: string
  dateRange: number[]
  sortFields?: string[]
}

/** One page of open documents: the caller's filters, then the picker's own. */
export function pickerQuery(page: PageArgs, filters: PickerFilters): AnyRecord {
  const { reqParams, ordersIds, keyword, dateRange, sortFields } = filters
  const query: AnyRecord = { ...page, ...reqParams, ordersIds, keyword, viewMode: 'settle' }
  if (dateRange[0] && dateRange[1]) Object.assign(query, { startDay: dateRange[0], endDay: dateRange[1] })
  if (sortFields) query.sortFields = sortFields
  return query
}
