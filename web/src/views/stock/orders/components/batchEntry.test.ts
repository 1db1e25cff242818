import { describe, expect, it } from 'vitest'
import type { StockBatch } from '@/api/stock/types'
import {
  allocateBatches,
  availableUnits,
  confirmBatches,
  daysLeft,
  entryRows,
  expireDateOf,
  foundBatchRefusal,
  lineQuantityOf,
  newBatchRow,
  type BatchRow,
} from './batchEntry'

const NOW = new Date(2026, 5, 15, 12).getTime()
const DAY = 86_400_000
const BOTTLES = [
  { unit: '瓶', scale: 1 },
  { unit: '箱', scale: 12 },
]
const batch = (quantity: number, fields: Partial<StockBatch> = {}) =>
  ({
    _id: `b${quantity}`,
    bn: `B${quantity}`,
    quantity,
    state: 1,
    prod_date: null,
    period_num: null,
    expire_date: null,
    ...fields,
  }) as StockBatch
const row = (quantity: number, fields: Partial<BatchRow> = {}): BatchRow => ({
  key: 'k',
  bn: 'B1',
  prod_date: null,
  period_num: null,
  expire_date: null,
  quantity,
  ...fields,
})

describe('allocating a request over stock batches, oldest first', () => {
  it('takes 4, 3 and 3 of 10 from batches of 4, 3 and 8; a further batch gets 0', () => {
    const rows = allocateBatches([batch(4), batch(3), batch(8), batch(5)], 10, '瓶', BOTTLES, NOW)
    expect(rows.map((r) => [r.quantity, r.available])).toEqual([
      [4, 4],
      [3, 3],
      [3, 8],
      [0, 5],
    ])
    expect(rows[0].bn_id).toBe('b4')
  })

  it.each([
    { base: 7, scale: 3, whole: 2 },
    { base: 24, scale: 12, whole: 2 },
    { base: 23, scale: 12, whole: 1 },
    { base: -2, scale: 1, whole: 0 },
  ])('$base base units in a unit of $scale offer $whole', ({ base, scale, whole }) => {
    expect(availableUnits(base, 'u', [{ unit: 'u', scale }])).toBe(whole)
  })

  it('shows a batch of 30 bottles in 箱 and marks a past expiry', () => {
    const [found] = allocateBatches([batch(30, { expire_date: NOW - DAY })], 2, '箱', BOTTLES, NOW)
    expect(found).toMatchObject({ quantity: 2, available: 2, stockText: '2箱6瓶', expired: true })
  })
})

describe('confirming batch rows', () => {
  it.each([
    { what: 'all rows at 0', rows: [row(0), row(0)], refusal: '批次总数量必须大于0' },
    { what: 'an unnamed batch', rows: [row(0), row(1), row(2, { bn: ' ' })], refusal: '#2：批次号不能为空' },
    { what: 'a part unit', rows: [row(1.5)], refusal: '#1：批次数量需为整数，请调整数量或录入单位' },
    { what: 'more than the line allows', rows: [row(4), row(3)], max: 6, refusal: '总数量不能超过 6 瓶' },
  ])('$what is refused', ({ rows, max, refusal }) => {
    expect(confirmBatches(rows, { unit: '瓶', units: BOTTLES, max })).toEqual({ refusal })
  })

  it('sends 2 箱 as 24 base units, and 24 base units give back a line of 2 箱', () => {
    const confirmed = confirmBatches([row(2, { bn_id: 'b1' }), row(0)], { unit: '箱', units: BOTTLES, max: 2 })
    expect(confirmed).toEqual({
      quantity: 24,
      list: [{ bn: 'B1', bn_id: 'b1', prod_date: null, expire_date: null, period_num: null, quantity: 24, unit: '箱' }],
    })
    expect(lineQuantityOf(24, '箱', BOTTLES)).toBe(2)
    expect(entryRows([{ bn: 'B1', quantity: 24 }], '箱', BOTTLES)[0].quantity).toBe(2)
  })
})

describe('new batches and their dates', () => {
  it('numbers a new batch by today and gives it a year', () => {
    const fresh = newBatchRow(NOW)
    expect(fresh).toMatchObject({ bn: '20260615', period_num: 365, quantity: 1, prod_date: NOW })
    expect(fresh.expire_date).toBe(new Date(2027, 5, 15, 12).getTime())
  })

  it.each([
    { prod: NOW, period: 0, expire: null },
    { prod: null, period: 30, expire: null },
    { prod: NOW, period: 30, expire: NOW + 30 * DAY },
  ])('production $prod with $period days expires $expire', ({ prod, period, expire }) => {
    expect(expireDateOf(prod, period)).toBe(expire)
  })

  it.each([
    { expire: null, left: null },
    { expire: NOW - DAY, left: 0 },
    { expire: NOW + 1.5 * DAY, left: 1 },
  ])('whole days left to $expire: $left', ({ expire, left }) => expect(daysLeft(expire, NOW)).toBe(left))

  it.each([
    { found: null, refusal: '该批次不在库：X1' },
    { found: batch(5, { bn: '' }), refusal: '该批次不在库：X1' },
    { found: batch(5, { state: 3 }), refusal: '该批次不可用：X1' },
    { found: batch(5), refusal: '' },
  ])('a batch found by number: "$refusal"', ({ found, refusal }) => expect(foundBatchRefusal(found, 'X1')).toBe(refusal))
})
