import dayjs from 'dayjs'

/** From the start of the day 90 days back to the end of today: one day more than "近90天". */
export function defaultDateRange(now = dayjs()): [number, number] {
  return [now.subtract(90, 'day').startOf('day').valueOf(), now.endOf('day').valueOf()]
}
