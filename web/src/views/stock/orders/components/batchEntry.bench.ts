import { bench, describe } from 'vitest'
import type { StockBatch } from '@/api/stock/types'
import { allocateBatches } from './batchEntry'

// Target: allocating a request over 1,000 batches (the most one read gives) under 5 ms.
const BATCHES = 1000
const now = Date.now()
const batches = Array.from(
  { length: BATCHES },
  (_, i) =>
    ({
      _id: 'b' + i,
      bn: 'B' + i,
      quantity: 7 + (i % 30),
      state: 1,
      prod_date: now,
      period_num: 365,
      expire_date: now + i * 86_400_000,
    }) as StockBatch,
)
const units = [
  { unit: '瓶', scale: 1 },
  { unit: '箱', scale: 12 },
]

describe(`${BATCHES} batches`, () => {
  bench('allocate in 箱, oldest first', () => {
    allocateBatches(batches, 1500, '箱', units, now)
  })
})
