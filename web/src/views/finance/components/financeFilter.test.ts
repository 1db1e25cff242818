import { describe, expect, it } from 'vitest'
import { applyFilters, filtersOf, routeFilters, startFilter, typeChoices } from './financeFilter'

describe('the finance filter bar', () => {
  it('sends the range ends, a chosen state as a list, and the party kind only with a party', () => {
    const form = { ...startFilter(), dateRange: [1, 2], state: 2 as const }
    expect(filtersOf(form)).toEqual({
      bizId: '',
      memberId: '',
      accountId: '',
      settleType: '',
      state: [2],
      keyword: '',
      startDay: 1,
      endDay: 2,
    })
    expect(filtersOf({ ...form, state: '', bizId: 's1', bizType: 2 })).toMatchObject({ state: [], bizId: 's1', bizType: 2 })
  })

  it('takes what another screen gives, the range only with both ends, and empties the rest', () => {
    const form = { ...startFilter(), keyword: '旧', dateRange: [1, 2] }
    applyFilters(form, { bizId: 'c1', bizType: '1', startDay: 5 })
    expect(form).toMatchObject({ dateRange: [1, 2], bizId: 'c1', bizType: 1, keyword: '', state: '', settleType: '' })
  })

  it.each([
    [
      { bizId: 'c1', bizType: '1', startDay: '5', endDay: '9', t: '1' },
      { bizId: 'c1', bizType: 1, startDay: 5, endDay: 9 },
    ],
    [{ bizId: 'c1' }, undefined],
    [{ memberId: 'm1' }, { memberId: 'm1' }],
  ])('reads a list route %o', (query, expected) => {
    expect(routeFilters(query)).toEqual(expected)
  })

  it.each([
    ['receipt', ['全 部', '销售收款', '预收款', '进货退款']],
    ['payment', ['全 部', '进货付款', '预付款', '销售退款']],
    ['chargeoff', ['全 部', '销退冲销售', '购退冲采购']],
    ['dailyIncpay', ['全 部']],
  ] as const)('offers the %s types', (mode, names) => {
    expect(typeChoices(mode).map((choice) => choice.name)).toEqual(names)
  })
})
