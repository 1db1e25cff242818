import { describe, expect, it } from 'vitest'
import { emptyVoucherItem, itemsSum, voucherItems } from './voucherItems'

const rows = (...amounts: (number | undefined)[]) => amounts.map((amount) => ({ ...emptyVoucherItem(), amount }))

describe('daily voucher items', () => {
  it.each([
    ['10, an untouched row and 5', rows(10, undefined, 5), 15, [1000, 0, 500]],
    ['tenths of a fen add exactly', rows(10.003, 1.001), 11.004, [1000.3, 100.1]],
    ['one fresh row', [emptyVoucherItem()], 0, [0]],
  ])('%s', (_name, given, sum, cents) => {
    expect(itemsSum(given)).toBe(sum)
    expect(voucherItems(given).map((item) => item.amount)).toEqual(cents)
  })
})
