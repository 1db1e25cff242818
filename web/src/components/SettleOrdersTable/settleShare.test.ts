import { describe, expect, it } from 'vitest'
import { settleAmount, settleShare } from './settleShare'

describe('a settlement document seen from one order', () => {
  const row = {
    receipt_money: 30000,
    orders_list: [
      { orders_id: 'o1', settle_money: 12000 },
      { orders_id: 'o2', chargeoff_money: 8000 },
    ],
  }
  it.each([
    ['o1', 12000],
    ['o2', 8000],
    ['o3', 0],
  ])('its share for %s is %i', (id, share) => {
    expect(settleShare(row, id)).toBe(share)
  })

  it.each([
    [{ actual_money: 5, receipt_money: 9 }, 5],
    [{ payment_money: 7 }, 7],
    [{ chargeoff_money: 3 }, 3],
    [{}, 0],
  ])('its amount of %j is %i', (fields, amount) => {
    expect(settleAmount(fields)).toBe(amount)
  })
})
