import dayjs from 'dayjs'

export interface ReportFilterForm {
  dateRange: [number, number]
  keyword: string
}

/** From 1 January 2023, local midnight, to the end of today. */
export function startReportFilter(now = dayjs()): ReportFilterForm {
  return { dateRange: [dayjs('2023-01-01').startOf('day').valueOf(), now.endOf('day').valueOf()], keyword: '' }
}

/** The filter a report request sends: the form with the range's two ends. */
export function reportFilters(form: ReportFilterForm): Record<string, unknown> {
  const [startDay, endDay] = form.dateRange ?? []
  return startDay && endDay ? { ...form, startDay, endDay } : { ...form }
}
