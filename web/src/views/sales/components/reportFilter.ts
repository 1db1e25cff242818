import { defaultDateRange } from '@/components/PvDateRange/defaultRange'
import type { ReportFilter } from '@/hooks/salesReport/reportRows'

export interface ReportFilterForm {
  dateRange: [number, number]
  keyword: string
}

/** The last 90 days to the end of today, no keyword. */
export function startReportForm(): ReportFilterForm {
  return { dateRange: defaultDateRange(), keyword: '' }
}

export function reportFilterOf(form: ReportFilterForm): ReportFilter {
  const [startDay, endDay] = form.dateRange ?? []
  return { keyword: form.keyword, startDay, endDay }
}

/** A filter given by another screen: its range when both ends are given, its keyword when given. */
export function applyReportFilter(form: ReportFilterForm, given: Partial<ReportFilter>): void {
  if (given.startDay && given.endDay) form.dateRange = [Number(given.startDay), Number(given.endDay)]
  if (given.keyword !== undefined) form.keyword = given.keyword
}
