import { describe, expect, it } from 'vitest'
import { detailListRoute, detailParams } from './detailParams'
import type { GroupBy, ReportType, TargetScreen } from './reportKinds'

const filter = { keyword: '', startDay: 100, endDay: 200 }
const row = { _id: 'r1', name: '行' }
const base = { title: '行', keyword: '', startDay: 100, endDay: 200, version: 2 }

describe('figures dialog parameters', () => {
  it.each<[TargetScreen, ReportType, GroupBy, object]>([
    ['goods', 'goods', 'store', { viewMode: 'goods', storeId: 'r1', goodsId: 'T' }],
    ['goods', 'goods', 'date', { viewMode: 'goods', goodsId: 'T' }],
    // A category or brand is no goods: the lists cannot narrow to it.
    ['goods', 'category', 'store', { viewMode: 'goods', storeId: 'r1' }],
    ['goods', 'brand', 'date', { viewMode: 'goods' }],
    ['store', 'store', 'goods', { viewMode: 'goods', storeId: 'T', goodsId: 'r1' }],
    ['store', 'store', 'date', { viewMode: 'orders', storeId: 'T' }],
    ['member', 'member', 'store', { viewMode: 'orders', memberId: 'T', storeId: 'r1' }],
    ['member', 'member', 'goods', { viewMode: 'goods', memberId: 'T', goodsId: 'r1' }],
    ['member', 'member', 'date', { viewMode: 'orders', memberId: 'T' }],
  ])('%s report of kind %s grouped by %s', (screen, type, groupBy, ids) => {
    expect(detailParams(screen, { row, filter, type, targetId: 'T', groupBy })).toEqual({ ...base, type, targetId: 'T', ...ids })
  })

  it("opens the sales order or return list with the parameters, narrowed to the member report's customer", () => {
    const params = detailParams('member', { row, filter, type: 'member', targetId: 'creator', groupBy: 'store' })
    const query = { ...params, t: 9 }
    expect(detailListRoute('orders', params, 9)).toEqual({ path: '/sales/orders/ordersList', query })
    expect(detailListRoute('refund', params, 9)).toEqual({ path: '/sales/orders/refundList', query })
    expect(query).toMatchObject({ storeId: 'r1', memberId: 'creator', startDay: 100, endDay: 200 })
  })
})
