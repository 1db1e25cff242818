import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { formatDate, getDateRange, getDateSeries, getGreeting } from './date'

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, min, s, ms).getTime()
const dayEnd = (y: number, m: number, d: number) => at(y, m, d, 23, 59, 59, 999)

describe('getDateRange', () => {
  beforeEach(() => vi.useFakeTimers())
  afterEach(() => vi.useRealTimers())

  // Wednesday 13 March 2024, mid-afternoon (2024 is a leap year)
  const wednesday = at(2024, 3, 13, 15, 30)

  it.each([
    ['today', at(2024, 3, 13), dayEnd(2024, 3, 13)],
    ['yesterday', at(2024, 3, 12), dayEnd(2024, 3, 12)],
    ['currWeek', at(2024, 3, 11), dayEnd(2024, 3, 17)],
    ['prevWeek', at(2024, 3, 4), dayEnd(2024, 3, 10)],
    ['currMonth', at(2024, 3, 1), dayEnd(2024, 3, 31)],
    ['prevMonth', at(2024, 2, 1), dayEnd(2024, 2, 29)],
    ['currYear', at(2024, 1, 1), dayEnd(2024, 12, 31)],
    ['prevYear', at(2023, 1, 1), at(2024, 1, 1)],
    ['last7Day', at(2024, 3, 7), dayEnd(2024, 3, 13)],
    ['last30Day', at(2024, 2, 13), dayEnd(2024, 3, 13)],
    ['last90Day', at(2023, 12, 15), dayEnd(2024, 3, 13)],
  ])('%s', (type, startDay, endDay) => {
    vi.setSystemTime(wednesday)
    expect(getDateRange(type)).toEqual({ startDay, endDay })
  })

  it('on a Sunday the week started the Monday before and ends that day', () => {
    vi.setSystemTime(at(2024, 3, 17, 10))
    expect(getDateRange('currWeek')).toEqual({ startDay: at(2024, 3, 11), endDay: dayEnd(2024, 3, 17) })
    expect(getDateRange('prevWeek')).toEqual({ startDay: at(2024, 3, 4), endDay: dayEnd(2024, 3, 10) })
  })

  it('on a Monday the week starts that day', () => {
    vi.setSystemTime(at(2024, 3, 11, 0, 0, 0, 1))
    expect(getDateRange('currWeek').startDay).toBe(at(2024, 3, 11))
  })

  it('across a year boundary', () => {
    vi.setSystemTime(at(2025, 1, 2, 8))
    expect(getDateRange('prevMonth')).toEqual({ startDay: at(2024, 12, 1), endDay: dayEnd(2024, 12, 31) })
    expect(getDateRange('prevYear')).toEqual({ startDay: at(2024, 1, 1), endDay: at(2025, 1, 1) })
    expect(getDateRange('currWeek')).toEqual({ startDay: at(2024, 12, 30), endDay: dayEnd(2025, 1, 5) })
  })

  it.each(['lastYear', '', 'toString', 'constructor'])('rejects the unknown type %j', (type) => {
    expect(() => getDateRange(type)).toThrow('Invalid date range type: ' + type)
  })
})

describe('getDateSeries', () => {
  it('lists days from start up to but excluding end', () => {
    expect(getDateSeries(at(2024, 2, 28), at(2024, 3, 2))).toEqual([
      { date: '2024-02-28', time: at(2024, 2, 28), simple: '2.28' },
      { date: '2024-02-29', time: at(2024, 2, 29), simple: '2.29' },
      { date: '2024-03-01', time: at(2024, 3, 1), simple: '3.01' },
    ])
  })

  it('steps months by 31 days', () => {
    const series = getDateSeries(at(2024, 1, 1), at(2024, 4, 1), 'month')
    expect(series.map((p) => p.date)).toEqual(['2024-01', '2024-02', '2024-03'])
    expect(series.map((p) => p.simple)).toEqual(['24/01', '24/02', '24/03'])
    expect(series[1].time - series[0].time).toBe(2678400000)
  })

  it('is empty for equal bounds and refuses a start after the end', () => {
    expect(getDateSeries(at(2024, 1, 1), at(2024, 1, 1))).toEqual([])
    expect(() => getDateSeries(at(2024, 1, 2), at(2024, 1, 1))).toThrow('参数错误')
  })
})

describe('formatDate', () => {
  it('formats with the default and a given pattern; empty values give empty text', () => {
    const time = at(2024, 3, 5, 7, 8, 9)
    expect(formatDate(time)).toBe('2024-03-05 07:08:09')
    expect(formatDate(time, 'YYYY-MM-DD')).toBe('2024-03-05')
    expect(formatDate(null)).toBe('')
    expect(formatDate('')).toBe('')
  })
})

describe('getGreeting', () => {
  afterEach(() => vi.useRealTimers())

  it.each([
    [0, '早上好'],
    [8, '早上好'],
    [9, '上午好'],
    [11, '上午好'],
    [12, '中午好'],
    [13, '中午好'],
    [14, '下午好'],
    [19, '下午好'],
    [20, '晚上好'],
    [23, '晚上好'],
  ])("at %s o'clock: %s", (hour, greeting) => {
    vi.useFakeTimers()
    vi.setSystemTime(at(2024, 3, 13, hour, 59))
    expect(getGreeting()).toBe(greeting)
  })
})
