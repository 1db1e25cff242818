import { describe, expect, it } from 'vitest'
import { clockText, greeting } from './clock'

const at = (hour: number, minute: number) => new Date(2026, 2, 15, hour, minute, 0)

describe('the work card clock', () => {
  it.each([
    [8, 59, '早上好'],
    [9, 0, '上午好'],
    [11, 59, '上午好'],
    [12, 30, '中午好'],
    [13, 0, '中午好'],
    [19, 59, '下午好'],
    [20, 0, '晚上好'],
    [0, 0, '早上好'],
  ])('greets at %i:%i with %s', (hour, minute, text) => {
    expect(greeting(at(hour, minute))).toBe(text)
  })

  it.each([
    [new Date(2026, 2, 15, 8, 5, 9), '2026年03月15日 08:05:09 星期日'],
    [new Date(2026, 2, 16, 23, 59, 59), '2026年03月16日 23:59:59 星期一'],
    [new Date(2026, 2, 21, 0, 0, 0), '2026年03月21日 00:00:00 星期六'],
  ])('shows %s as %j', (date, text) => {
    expect(clockText(date)).toBe(text)
  })
})
