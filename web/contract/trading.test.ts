import { beforeAll, describe, expect, it } from 'vitest'
import { purchaseOrdersApi } from '@/api/purchase/orders'
import { salesOrdersApi } from '@/api/sales/orders'
import { readSheet } from '@/utils/readSheet'
import { httpsRequest } from '../../tests/support/cloud-client.mjs'
import { rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer, saveSupplier } from './support/trading'

let goodsId = ''
let storeId = ''
let supplierId = ''

beforeAll(async () => {
  await signInAsAdministrator()
  goodsId = await saveBottleAndBoxGoods(
    '契约可乐',
    { price: 250, market_price: 300, bid_price: 150 },
    { price: 2800, market_price: 3600, bid_price: 1700 },
  )
  storeId = await saveCustomer({ name: '契约客户' })
  supplierId = await saveSupplier({ name: '契约供应商' })
})

const line = (cnt: number, price: number, unit = '瓶', total = cnt * price) => ({
  goods_id: goodsId,
  goods_name: '契约可乐',
  goods_unit: unit,
  goods_cnt: cnt,
  goods_price: price,
  goods_ori_price: price,
  goods_rate: 100,
  total_money: total,
  __max_goods_cnt: 99,
})

// Trading documents saved and stepped through the genuine client library.
describe('sales orders', () => {
  it('keep the cloud-computed figures and walk from draft to approved', async () => {
    const data = {
      store_id: storeId,
      orders_date: Date.now(),
      orders_no: '',
      orders_goods: [line(3, 33.5, '瓶', 100.4), line(1, 2800, '箱')],
      orders_extend_fee: 100,
      orders_discount_money: 0.4,
      orders_total_money: 3000,
    }
    const id = (await salesOrdersApi.saveOrders({ data: draft(data), ordersId: '' })).data
    const saved = (await salesOrdersApi.getOrders({ ordersId: id })).data
    expect(saved).toMatchObject({
      state: 0,
      settle_state: 0,
      goods_total_money: 2900.4,
      unsettle_money: 3000,
      orders_total_money: 3000,
    })
    expect(saved.orders_no).toMatch(/^XS/)
    expect(saved.orders_goods[0]).not.toHaveProperty('__max_goods_cnt')
    expect(saved.orders_goods[0].line_id).toBeTruthy()

    await salesOrdersApi.approvedOrders({ ordersId: id })
    await expectRefusal(salesOrdersApi.approvedOrders({ ordersId: id }), '单据状态已变更，请刷新后重试')
    const listed = rowsOf(
      (await salesOrdersApi.listOrders({ pageNo: 1, pageSize: 20, state: [1], keyword: '契约', keytype: 'store' })).data,
    )
    expect(listed.map((row) => row._id)).toContain(id)
  })

  it('export the chosen orders with their lines, cost and profit', async () => {
    const data = {
      store_id: storeId,
      orders_date: Date.now(),
      orders_no: '',
      orders_goods: [line(2, 250), { ...line(1, 0), gift: true }],
      remark: '=1+1',
    }
    const id = (await salesOrdersApi.saveOrders({ data: draft(data), ordersId: '' })).data
    const { orders_no } = (await salesOrdersApi.getOrders({ ordersId: id })).data
    const query = { ordersIds: [id], hasDetail: true, hasCostProfit: true }
    const { fileUrl, fileName } = (await salesOrdersApi.exportOrders(query)).data
    expect(fileName).toMatch(/\.xlsx$/)
    const file = await httpsRequest(fileUrl)
    expect(file.status).toBe(200)
    // Titles in the first row: no notes above them, as an import template has.
    const sheet = await readSheet(new Blob([file.body]), { skipRow: 0 })
    const cells = (row: Record<string, unknown>) =>
      ['单据编号', '客户', '单据金额', '备注', '商品名称', '数量', '单价', '金额', '成本金额'].map((title) => row[title])
    // Nothing stocked in yet: the goods cost nothing.
    expect(sheet.data.map(cells)).toEqual([
      [orders_no, '契约客户', 5, '=1+1', '契约可乐', 2, 2.5, 5, 0],
      [orders_no, '契约客户', 5, '=1+1', '契约可乐', 1, 0, 0, 0],
    ])
  })

  it('refuse a tampered amount', async () => {
    const data = { store_id: storeId, orders_date: Date.now(), orders_goods: [line(2, 250, '瓶', 400)] }
    await expectRefusal(
      salesOrdersApi.saveOrders({ data: draft(data), ordersId: '' }),
      '第1行商品：金额与数量、单价不符（应为5元）',
    )
  })
})

describe('purchase orders', () => {
  it('are voided while drafted and leave the lists', async () => {
    const data = { supplier_id: supplierId, orders_date: Date.now(), orders_goods: [line(12, 150)] }
    const id = (await purchaseOrdersApi.saveOrders({ data: draft(data), ordersId: '' })).data
    await purchaseOrdersApi.deleteOrders({ ordersId: id })
    await expectRefusal(purchaseOrdersApi.getOrders({ ordersId: id }), '单据已作废')
    const listed = rowsOf((await purchaseOrdersApi.listOrders({ pageNo: 1, pageSize: 50 })).data)
    expect(listed.map((row) => row._id)).not.toContain(id)
  })
})
