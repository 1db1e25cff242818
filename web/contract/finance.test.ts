import { beforeAll, describe, expect, it } from 'vitest'
import { accountApi } from '@/api/finance/account'
import { chargeoffApi } from '@/api/finance/chargeoff'
import { dailyaccApi } from '@/api/finance/dailyacc'
import { paymentApi } from '@/api/finance/payment'
import { receiptApi } from '@/api/finance/receipt'
import { settleApi } from '@/api/finance/settle'
import { subjectApi } from '@/api/finance/subject'
import { fundTransferApi } from '@/api/finance/transfer'
import { salesOrdersApi } from '@/api/sales/orders'
import { salesRefundApi } from '@/api/sales/refund'
import type { TradeOrdersApi } from '@/api/trade'
import { rowsOf } from './support/entity'
import { signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer, saveSupplier } from './support/trading'

let goodsId = ''
let storeId = ''
let supplierId = ''

beforeAll(async () => {
  await signInAsAdministrator()
  goodsId = await saveBottleAndBoxGoods('结算可乐', { price: 250 }, { price: 2800 })
  storeId = await saveCustomer({ name: '结算客户' })
  supplierId = await saveSupplier({ name: '结算供应商' })
})

/** An approved document of one line totalling `fen`. */
async function approved(api: TradeOrdersApi, fen: number, party: Record<string, string>) {
  const line = {
    goods_id: goodsId,
    goods_name: '结算可乐',
    goods_unit: '瓶',
    goods_cnt: 1,
    goods_price: fen,
    goods_rate: 100,
    total_money: fen,
  }
  const id = (
    await api.saveOrders({
      data: draft({ ...party, orders_no: '', orders_date: Date.now(), orders_goods: [line] }),
      ordersId: '',
    })
  ).data
  await api.approvedOrders({ ordersId: id })
  return id
}

const wechatBalance = async () =>
  rowsOf((await accountApi.listAccount({ pageNo: 1, pageSize: 1000, showBalance: true })).data).find((row) => row.code === '10')!
    .balance

// Every kind of settlement record saved and read back through the genuine client library.
describe('settlement records', () => {
  it('a receipt with a discount settles its order and reads back with its items', async () => {
    const before = await wechatBalance()
    const ordersId = await approved(salesOrdersApi, 10000, { store_id: storeId })
    const picker = rowsOf(
      (await salesOrdersApi.listOrders({ pageNo: 1, pageSize: 10, viewMode: 'settle', storeId, settleState: 'unsettle' })).data,
    )
    expect(picker.find((row) => row._id === ordersId)).toMatchObject({ unsettle_money: 10000, acsettle_money: 0 })
    const body = {
      settle_type: 10,
      biz_type: 1,
      biz_id: storeId,
      account_id: '10',
      actual_money: 8000,
      discount_money: 2000,
      orders_list: [{ orders_id: ordersId, orders_type: 'sales', settle_money: 10000 }],
    }
    const id = (await receiptApi.createOrders({ data: body, ordersId: '' })).data
    const saved = (await receiptApi.getOrders({ ordersId: id })).data
    expect(saved).toMatchObject({ biz_name: '结算客户', account_name: '微 信', actual_money: 8000, state: 0 })
    expect(saved.orders_list[0]).toMatchObject({ orders_id: ordersId, discount_money: 2000, settle_state: 9 })
    expect(await wechatBalance()).toBe(before)
    await receiptApi.approvedOrders({ ordersId: id })
    expect(await wechatBalance()).toBe(before + 8000)
    const order = (await salesOrdersApi.getOrders({ ordersId })).data
    const linked = rowsOf((await settleApi.listOrders({ ordersIds: order.settle_orders_ids })).data)
    expect(linked.map((row) => row.orders_type)).toEqual(['receipt'])
    expect(rowsOf((await receiptApi.listOrders({ pageNo: 1, pageSize: 10, bizId: storeId })).data)[0]._id).toBe(id)
    await receiptApi.deleteOrders({ ordersId: id })
    expect(await wechatBalance()).toBe(before)
  })

  it('an advance payment waits for charge-off and an arrears row adds up', async () => {
    const id = (
      await paymentApi.createOrders({
        data: { settle_type: 40, biz_type: 2, biz_id: supplierId, account_id: '10', actual_money: 50000, orders_list: [] },
        ordersId: '',
      })
    ).data
    await paymentApi.approvedOrders({ ordersId: id })
    const waiting = rowsOf((await paymentApi.listOrders({ pageNo: 1, pageSize: 10, state: [2] })).data)
    expect(waiting.map((row) => row._id)).toContain(id)
    expect((await paymentApi.getOrders({ ordersId: id })).data).toMatchObject({
      settle_type: 40,
      chargeoff_end: false,
      orders_list: [],
    })
    const report = rowsOf((await settleApi.listStoreSettleStats({ pageNo: 1, pageSize: 1000, keyword: '结算客户' })).data)
    expect(report).toHaveLength(1)
    for (const row of report) {
      expect(row.begin_amount + row.net_should_amount - row.net_settled_amount).toBeCloseTo(row.net_unsettle_amount, 1)
    }
  })

  it('a charge-off offsets a return against an order', async () => {
    const refundId = await approved(salesRefundApi, 3000, { store_id: storeId })
    const ordersId = await approved(salesOrdersApi, 10000, { store_id: storeId })
    const charge = {
      settle_type: 101,
      biz_type: 1,
      biz_id: storeId,
      actual_money: 3000,
      orders_list: [
        { orders_id: refundId, orders_type: 'sales-refund', settle_money: 3000 },
        { orders_id: ordersId, orders_type: 'sales', settle_money: 3000 },
      ],
    }
    const id = (await chargeoffApi.createOrders({ data: { ordersId: '', data: charge } })).data
    const saved = (await chargeoffApi.getOrders({ ordersId: id })).data
    expect(saved.orders_list.map((item: { chargeoff_money: number }) => item.chargeoff_money)).toEqual([3000, 3000])
    expect((await salesOrdersApi.getOrders({ ordersId })).data.unsettle_money).toBe(7000)
  })

  it('a daily expense with items and a transfer with its fee read back', async () => {
    await subjectApi.saveSubject({
      data: { type: 'incomepay', name: '差旅费', code: '660207', direction: 'debit', child: true },
      id: '',
    })
    const subject = rowsOf((await subjectApi.listSubject({ type: 'incomepay', tree: true })).data).find(
      (row) => row.code === '660207',
    )!
    const expense = {
      settle_type: 50,
      subject_id: subject._id,
      account_id: '10',
      actual_money: 2500,
      biz_type: '',
      subject_list: [
        { name: '车票', code: '01', amount: 1000, remark: '' },
        { name: '住宿', code: '02', amount: 1500, remark: '' },
      ],
    }
    const voucherId = (await dailyaccApi.createOrders({ ordersId: '', data: expense, type: 'expense' })).data
    expect((await dailyaccApi.getOrders({ ordersId: voucherId })).data).toMatchObject({
      subject_name: '差旅费',
      actual_money: 2500,
    })

    const transfer = { account_id: '10', rec_account_id: '11', actual_money: 100000, fee_money: 500, fee_paytype: 1 }
    const transferId = (await fundTransferApi.saveOrders({ data: transfer, ordersId: '' })).data
    await fundTransferApi.approvedOrders({ ordersId: transferId })
    const saved = (await fundTransferApi.getOrders({ ordersId: transferId })).data
    expect(saved).toMatchObject({ account_name: '微 信', rec_account_name: '支付宝', fee_money: 500, state: 1 })
    expect(saved.settle_orders_ids).toHaveLength(3)
    const listed = rowsOf((await fundTransferApi.listOrders({ pageNo: 1, pageSize: 10 })).data)
    expect(listed.map((row) => row._id)).toContain(transferId)
  })

  it('an account is saved, read and adjusted', async () => {
    const id = (
      await accountApi.saveAccount({ data: { name: '契约银行卡', accno: '6222', accbank: '工行', accname: '张三' }, id: '' })
    ).data
    const saved = (await accountApi.getAccount({ id })).data
    expect(saved).toMatchObject({ name: '契约银行卡', accname: '张三', balance: 0, preset: false })
    await accountApi.modifyAccountBalance({ id, data: { old_balance: 0, balance: 1234.5, accbank: '', accname: '' } })
    expect((await accountApi.getAccount({ id })).data).toMatchObject({ balance: 1234.5, accbank: '工行', accname: '张三' })
  })
})
