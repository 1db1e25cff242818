import { describe, expect, it } from 'vitest'
import { trendPoints, trendQuery } from './salesTrend'

const at = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) => new Date(y, m - 1, d, h, min, s, ms).getTime()

describe('the home sales trend', () => {
  const now = at(2026, 3, 15, 10, 30)
  const query = trendQuery(now)

  it('asks from this moment 31 days back to the end of the month, by day', () => {
    expect(query).toEqual({ startDay: at(2026, 2, 12, 10, 30), endDay: at(2026, 3, 31, 23, 59, 59, 999), dateType: 'day' })
  })

  it('on 15 March 2026 runs from 12 February to 31 March, one point a day, zeros where the answer has none', () => {
    const points = trendPoints(query, [
      { date: '2026-02-12', orders_total_amount: 200, orders_total_count: 1 },
      { date: '2026-03-15', orders_total_amount: 1000050, orders_total_count: 3 },
    ])
    expect(points).toHaveLength(48)
    expect(points[0]).toEqual({ date: '2026-02-12', amount: 2, count: 1 })
    expect(points.at(-1)!.date).toBe('2026-03-31')
    expect(new Set(points.map((point) => point.date)).size).toBe(48)
    const byDate = Object.fromEntries(points.map((point) => [point.date, point]))
    expect(byDate['2026-03-15']).toEqual({ date: '2026-03-15', amount: 10000.5, count: 3 })
    expect(byDate['2026-03-01']).toEqual({ date: '2026-03-01', amount: 0, count: 0 })
    expect(points.slice(points.indexOf(byDate['2026-03-16']!)).every((point) => point.amount === 0 && point.count === 0)).toBe(
      true,
    )
  })

  it('late on the month’s last day still has today as its last point', () => {
    const late = trendQuery(at(2026, 3, 31, 23, 30))
    const points = trendPoints(late, [{ date: '2026-03-31', orders_total_amount: 990, orders_total_count: 2 }])
    expect(points[0]!.date).toBe('2026-02-28')
    expect(points.at(-1)).toEqual({ date: '2026-03-31', amount: 9.9, count: 2 })
  })
})
