import { describe, expect, it } from 'vitest'
import dayjs from 'dayjs'
import type { TradeKind } from '@/hooks/orders/tradeKinds'
import { applyFilters, filtersOf, routeFilters, startForm } from './filterForm'

describe('the list filters', () => {
  it.each([
    { what: '待审核 in the simple bar', state: 0, sent: [0] },
    { what: '全 部 in the simple bar', state: '', sent: '' },
    { what: 'checked states lose the empty entry', state: ['', 1, 9], sent: [1, 9] },
    { what: 'the purchase lists keep a checked 全 部', kind: 'purchase' as const, state: ['', 1], sent: ['', 1] },
  ])('$what sends $sent', ({ kind = 'sales' as TradeKind, state, sent }) => {
    const form = { ...startForm(kind), state: state as never, settleState: state as never }
    expect(filtersOf(kind, form)).toMatchObject({ state: sent, settleState: sent })
  })

  it('sends the date range as days and never the range itself', () => {
    const filters = filtersOf('sales', startForm('sales'))
    expect(filters).not.toHaveProperty('dateRange')
    expect(filters.startDay).toBe(dayjs().subtract(90, 'day').startOf('day').valueOf())
    expect(filters.endDay).toBe(dayjs().endOf('day').valueOf())
    expect(filters.settleState).toEqual([])
  })

  it('takes given filters, resets the rest and keeps the number and keyword kind', () => {
    const form = { ...startForm('sales'), ordersNo: 'XS-1', keytype: 'goods', keyword: '旧', areaIds: ['a1'] }
    applyFilters('sales', form, { startDay: 10, endDay: 20, storeId: 'c1', memberIds: ['m1'] })
    expect(form).toMatchObject({
      dateRange: [10, 20],
      ordersNo: 'XS-1',
      keytype: 'goods',
      keyword: '',
      storeId: 'c1',
      memberIds: ['m1'],
      areaIds: [],
    })
  })

  it.each([
    [{}, undefined],
    [{ startDay: '10' }, undefined],
    [
      { startDay: '10', endDay: '20', memberId: 'm1' },
      { startDay: 10, endDay: 20, memberIds: ['m1'] },
    ],
    [
      { storeId: 'c1', goodsId: 'g1' },
      { storeId: 'c1', goodsId: 'g1' },
    ],
  ])('route query %j', (query, found) => {
    expect(routeFilters('sales', query)).toEqual(found)
  })
})
