import { describe, expect, it } from 'vitest'
import { accountNameOf, amountLabelOf, firstFilled, partyLabelOf } from './records'

describe('labels of a finance record by settle type', () => {
  it.each([
    [51, '付款方', '收款金额:'],
    [70, '付款方', '收款金额:'],
    [50, '收款方', '付款金额:'],
    [71, '收款方', '付款金额:'],
    [60, '', '调整金额:'],
    [101, '', ''],
  ])('%s', (type, party, amount) => {
    expect([partyLabelOf(type), amountLabelOf(type)]).toEqual([party, amount])
  })
})

describe('figures older records keep elsewhere', () => {
  it('takes the first set amount and the preset account name', () => {
    expect(firstFilled(undefined, '', 1200)).toBe(1200)
    expect(firstFilled(0, 1200)).toBe(0)
    expect(accountNameOf({ account_id: '12' })).toBe('现金余额')
    expect(accountNameOf({ account_id: '12', account_name: '门店现金' })).toBe('门店现金')
  })
})
