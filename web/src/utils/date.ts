import dayjs, { type ConfigType, type Dayjs } from 'dayjs'

export interface DateRange {
  startDay: number
  endDay: number
}

export interface DatePoint {
  date: string
  time: number
  simple: string
}

export type DateRangeType =
  | 'today'
  | 'yesterday'
  | 'currWeek'
  | 'prevWeek'
  | 'currMonth'
  | 'prevMonth'
  | 'currYear'
  | 'prevYear'
  | 'last7Day'
  | 'last30Day'
  | 'last90Day'

const DAY_MS = 86400000
const MONTH_STEP_MS = 31 * DAY_MS

export function formatDate(value: ConfigType, format = 'YYYY-MM-DD HH:mm:ss'): string {
  if (!value) return ''
  return dayjs(value).format(format)
}

function range(start: Dayjs, end: Dayjs): DateRange {
  return { startDay: start.valueOf(), endDay: end.valueOf() }
}

function days(from: Dayjs, to: Dayjs): DateRange {
  return range(from.startOf('day'), to.endOf('day'))
}

/** Weeks run Monday to Sunday, whatever the locale says. */
function mondayOf(day: Dayjs): Dayjs {
  return day.subtract((day.day() + 6) % 7, 'day')
}

const RANGES: Record<DateRangeType, (now: Dayjs) => DateRange> = {
  today: (now) => days(now, now),
  yesterday: (now) => days(now.subtract(1, 'day'), now.subtract(1, 'day')),
  currWeek: (now) => days(mondayOf(now), mondayOf(now).add(6, 'day')),
  prevWeek: (now) => {
    const monday = mondayOf(now).subtract(7, 'day')
    return days(monday, monday.add(6, 'day'))
  },
  currMonth: (now) => range(now.startOf('month'), now.endOf('month')),
  prevMonth: (now) => {
    const month = now.subtract(1, 'month')
    return range(month.startOf('month'), month.endOf('month'))
  },
  currYear: (now) => range(now.startOf('year'), now.endOf('year')),
  // Ends at the first millisecond of this year, not the end of 31 December.
  prevYear: (now) => range(now.subtract(1, 'year').startOf('year'), now.startOf('year')),
  last7Day: (now) => days(now.subtract(6, 'day'), now),
  last30Day: (now) => days(now.subtract(29, 'day'), now),
  last90Day: (now) => days(now.subtract(89, 'day'), now),
}

export function getDateRange(type: DateRangeType | string): DateRange {
  const build = RANGES[type as DateRangeType]
  if (!Object.hasOwn(RANGES, type) || !build) throw new Error('Invalid date range type: ' + type)
  return build(dayjs())
}

/** Points from start (included) to end (excluded); "month" steps are a fixed 31 days. */
export function getDateSeries(start: ConfigType, end: ConfigType, step = 'day'): DatePoint[] {
  const from = dayjs(start).valueOf()
  const to = dayjs(end).valueOf()
  if (from > to) throw new Error('参数错误')
  const byDay = step === 'day'
  const stepMs = byDay ? DAY_MS : MONTH_STEP_MS
  const dateFormat = byDay ? 'YYYY-MM-DD' : 'YYYY-MM'
  const simpleFormat = byDay ? 'M.DD' : 'YY/MM'
  const series: DatePoint[] = []
  for (let time = from; time < to; time += stepMs) {
    const day = dayjs(time)
    series.push({ date: day.format(dateFormat), time, simple: day.format(simpleFormat) })
  }
  return series
}

export function getGreeting(): string {
  const hour = new Date().getHours()
  if (hour < 9) return '早上好'
  if (hour <= 11) return '上午好'
  if (hour <= 13) return '中午好'
  if (hour < 20) return '下午好'
  return '晚上好'
}
