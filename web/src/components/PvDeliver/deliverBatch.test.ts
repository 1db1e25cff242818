import { describe, expect, it } from 'vitest'
import { deliverBatchGuard } from './deliverBatch'

describe('batch delivery', () => {
  it.each([
    { count: 0, message: '请勾选要发货的订单！' },
    { count: 1, message: '' },
    { count: 10, message: '' },
    { count: 11, message: '批量发货，允许最多10条' },
  ])('$count checked: "$message"', ({ count, message }) => {
    expect(deliverBatchGuard(count)).toBe(message)
  })
})
