import { beforeAll, describe, expect, it } from 'vitest'
import dayjs from 'dayjs'
import { dashboardApi } from '@/api/dashboard'
import { salesOrdersApi } from '@/api/sales/orders'
import { salesRefundApi } from '@/api/sales/refund'
import { salesReportApi, type SalesStatsRow } from '@/api/sales/report'
import type { TradeOrdersApi } from '@/api/trade'
import { rankedPage, RANKED_PAGE, REPORT_VERSION } from '@/hooks/salesReport/rankedPage'
import { signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer } from './support/trading'

let goodsId = ''
let bigId = ''
let smallId = ''
const today = { startDay: dayjs().startOf('day').valueOf(), endDay: dayjs().endOf('day').valueOf() }
const filter = { keyword: '', ...today, version: REPORT_VERSION }

/** A document of `bottles` at 2.50 for the customer, approved unless it is to stay a draft. */
async function document(api: TradeOrdersApi, storeId: string, bottles: number, approve = true) {
  const line = {
    goods_id: goodsId,
    goods_name: '报表可乐',
    goods_unit: '瓶',
    goods_cnt: bottles,
    goods_price: 250,
    goods_rate: 100,
  }
  const data = {
    store_id: storeId,
    orders_no: '',
    orders_date: Date.now(),
    orders_goods: [{ ...line, total_money: bottles * 250 }],
  }
  const ordersId = (await api.saveOrders({ data: draft(data), ordersId: '' })).data
  if (approve) await api.approvedOrders({ ordersId })
}

// 大客户 buys 10 and 6 bottles and returns 4; 小客户 buys 2 and holds a draft of 50 that never counts.
beforeAll(async () => {
  await signInAsAdministrator()
  goodsId = await saveBottleAndBoxGoods('报表可乐', { price: 250 }, { price: 2800 })
  bigId = await saveCustomer({ name: '大客户' })
  smallId = await saveCustomer({ name: '小客户' })
  await document(salesOrdersApi, bigId, 10)
  await document(salesOrdersApi, bigId, 6)
  await document(salesRefundApi, bigId, 4)
  await document(salesOrdersApi, smallId, 2)
  await document(salesOrdersApi, smallId, 50, false)
})

const overview = (type: string, keyword = '') =>
  rankedPage(salesReportApi.getSalesStatsData({ ...RANKED_PAGE, ...filter, keyword, type }))

// The report actions answered through the genuine client library, in the shapes the screens read.
describe('sales reports', () => {
  it("rank customers by net sales, with shares of the whole and the administrator's cost figures", async () => {
    const rows = await overview('store')
    expect(rows.map((row) => [row._id ?? row.biz_id, row.biz_name, row.total_count, row.total_amount])).toEqual([
      [bigId, '大客户', 12, 3000],
      [smallId, '小客户', 2, 500],
    ])
    expect(rows.reduce((sum, row) => sum + Number(row.total_rate), 0)).toBeCloseTo(100, 1)
    for (const row of rows) {
      expect(row.total_profit_amount).toBe(Number(row.total_amount) - Number(row.total_cost_amount))
      expect(row).toHaveProperty('total_profit_rate')
    }
    // The share is of the whole over the dates, not of what the keyword leaves.
    expect((await overview('store', '小客户')).map((row) => [row.biz_name, row.total_rate])).toEqual([['小客户', 14.29]])
  })

  it("sum a customer's documents and split them by goods", async () => {
    const scope = { ...filter, type: 'store', targetId: bigId }
    const [summary] = (await salesReportApi.getSalesStatsData(scope)).data.data as SalesStatsRow[]
    expect(summary).toMatchObject({
      orders: { orders_amount: 4000, orders_count: 2 },
      refund: { orders_amount: 1000, orders_count: 1 },
      total_amount: 3000,
      total_count: 12,
    })
    const byGoods = await rankedPage(salesReportApi.listSalesStatsDetail({ ...RANKED_PAGE, ...scope, groupBy: 'goods' }))
    expect(byGoods.map((row) => [row._id, row.total_count, row.total_amount])).toEqual([[goodsId, 12, 3000]])
  })

  it('sum a goods by its lines, and answer no summary where nothing counts', async () => {
    const [summary] = (await salesReportApi.getSalesStatsData({ ...filter, type: 'goods', targetId: goodsId })).data
      .data as SalesStatsRow[]
    expect(summary).toMatchObject({
      sales_amount: 4500,
      sales_count: 18,
      refund_amount: 1000,
      refund_count: 4,
      total_amount: 3500,
    })
    const yesterday = { startDay: today.startDay - 86_400_000, endDay: today.startDay - 1 }
    const empty = await salesReportApi.getSalesStatsData({ ...filter, ...yesterday, type: 'store', targetId: bigId })
    expect(empty.data.data).toEqual([])
  })

  it('trend the sales orders by day and give the home figures', async () => {
    const days = (await salesReportApi.groupSalesStatsByDate(today)).data as unknown as Record<string, unknown>[]
    expect(days).toEqual([{ date: dayjs().format('YYYY-MM-DD'), orders_total_amount: 4500, orders_total_count: 3 }])
    const home = (await dashboardApi.getHomeStatsData({})).data
    expect(home.dayData).toEqual({ orders_total_amount: 4500, orders_total_count: 3 })
    expect(home).toHaveProperty('receiptData.receipt_total_amount')
    expect(home).toHaveProperty('paymentData.payment_orders_count')
  })

  it.each([
    ['type', { ...filter, type: 'supplier' }],
    ['groupBy', { ...filter, type: 'store', targetId: 'x', groupBy: 'month' }],
    ['endDay', { ...filter, type: 'store', startDay: today.endDay, endDay: today.startDay }],
  ])('refuse a request whose %s is unknown or wrong, naming it', async (field, query) => {
    const answer = field === 'groupBy' ? salesReportApi.listSalesStatsDetail(query) : salesReportApi.getSalesStatsData(query)
    await expect(answer).rejects.toThrow(field)
  })
})
