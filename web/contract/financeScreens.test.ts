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
import { settleBody, settleRowOf } from '@/hooks/finance/settleRows'
import { rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer, saveSupplier } from './support/trading'

let goods = ''

/** An approved document worth `cents`, of 瓶 at 2.00. */
async function approved(api: TradeOrdersApi, party: Record<string, string>, cents: number) {
  const line = {
    goods_id: goods,
    goods_name: '矿泉水',
    goods_unit: '瓶',
    goods_cnt: cents / 200,
    goods_price: 200,
    total_money: cents,
  }
  const ordersId = (
    await api.saveOrders({
      ordersId: '',
      data: draft({ ...party, orders_date: Date.now(), orders_goods: [line], orders_total_money: cents }),
    })
  ).data
  await api.approvedOrders({ ordersId })
  return ordersId
}

const balanceOf = async (code: string) =>
  Number(
    rowsOf((await accountApi.listAccount({ pageNo: 1, pageSize: 1000, showBalance: true })).data).find((a) => a.code === code)!
      .balance,
  )

beforeAll(async () => {
  await signInAsAdministrator()
  goods = await saveBottleAndBoxGoods('矿泉水', { price: 200 }, { price: 2400 })
}, 60_000)

describe('receipts and payments through the entry arithmetic', () => {
  it('save the picked rows with a discount and read them back settled', async () => {
    const store = await saveCustomer({ name: '契约客户' })
    const ordersId = await approved(salesOrdersApi, { store_id: store }, 10000)
    const [open] = rowsOf(
      (
        await salesOrdersApi.listOrders({
          pageNo: 1,
          pageSize: 10,
          settleState: 'unsettle',
          viewMode: 'settle',
          storeId: store,
          ordersIds: [ordersId],
        })
      ).data,
    )
    const body = settleBody([settleRowOf(open, 'sales')], { actual: 80, discount: 20 }, false, {
      itemsBelow: 'below',
      itemsAbove: 'above',
    })
    expect(body.ok).toBe(true)
    const data = {
      biz_type: 1,
      biz_id: store,
      settle_type: 10,
      account_id: '10',
      account_name: '微 信',
      orders_date: Date.now(),
      ...(body.ok ? body.value : {}),
    }
    const receiptId = (await receiptApi.createOrders({ data, ordersId: '' })).data
    const read = (await receiptApi.getOrders({ ordersId: receiptId })).data
    expect(read).toMatchObject({ actual_money: 8000, discount_money: 2000, state: 0 })
    expect(read.orders_list).toEqual([expect.objectContaining({ orders_id: ordersId, settle_state: 9, discount_money: 2000 })])
    expect(
      rowsOf((await receiptApi.listOrders({ pageNo: 1, pageSize: 10, bizType: 1, bizId: store })).data).map((r) => r._id),
    ).toEqual([receiptId])
    const linked = rowsOf((await settleApi.listOrders({ ordersIds: [receiptId] })).data)
    expect(linked.map((row) => row._id)).toEqual([receiptId])
  })

  it('keep an advance waiting for charge-off until it is applied', async () => {
    const supplier = await saveSupplier({ name: '契约供应商' })
    const data = {
      biz_type: 2,
      biz_id: supplier,
      settle_type: 40,
      account_id: '10',
      orders_date: Date.now(),
      actual_money: 25000,
      discount_money: 0,
      orders_list: [],
    }
    const advance = (await paymentApi.createOrders({ data, ordersId: '' })).data
    await paymentApi.approvedOrders({ ordersId: advance })
    expect(
      rowsOf((await paymentApi.listOrders({ pageNo: 1, pageSize: 10, state: [2], bizType: 2, bizId: supplier })).data).map(
        (r) => r._id,
      ),
    ).toEqual([advance])
    await expectRefusal(paymentApi.chargeOffOrders({ ordersId: advance }), '没有可核销的订单')
  })
})

describe('the other finance records', () => {
  it('charge-offs travel nested and are refused unbalanced', async () => {
    const store = await saveCustomer({ name: '冲销客户' })
    const order = await approved(salesOrdersApi, { store_id: store }, 10000)
    const refund = await approved(salesRefundApi, { store_id: store }, 3000)
    const item = (id: string, kind: string, cents: number) => ({ orders_id: id, orders_type: kind, settle_money: cents })
    const base = { biz_type: 1, biz_id: store, settle_type: 101, orders_date: Date.now(), discount_money: 0 }
    await expectRefusal(
      chargeoffApi.createOrders({
        data: { ordersId: '', data: { ...base, actual_money: 0, orders_list: [item(order, 'sales', 10000)] } },
      }),
      '两侧单据核销金额必须相等且大于0',
    )
    const id = (
      await chargeoffApi.createOrders({
        data: {
          ordersId: '',
          data: { ...base, actual_money: 3000, orders_list: [item(refund, 'sales-refund', 3000), item(order, 'sales', 3000)] },
        },
      })
    ).data
    expect(
      (await chargeoffApi.getOrders({ ordersId: id })).data.orders_list.map(
        (i: { chargeoff_money: number }) => i.chargeoff_money,
      ),
    ).toEqual([3000, 3000])
    const [row] = rowsOf((await settleApi.listStoreSettleStats({ pageNo: 1, pageSize: 1000, keyword: '冲销客户' })).data)
    expect(row.net_unsettle_amount).toBe(7000)
  })

  it('vouchers, transfers and accounts save and read, and the subject import sends its type and rows', async () => {
    await subjectApi.importSubject({
      type: 'incomepay',
      datas: [{ name: '运费', code: 660107, direction: 'debit', pid: '', state: 1, remark: '' }],
    })
    const subjects = rowsOf((await subjectApi.listSubject({ type: 'incomepay', tree: true })).data)
    const subject = subjects.find((s) => String(s.code) === '660107')!
    const before = await balanceOf('10')
    const voucher = (
      await dailyaccApi.createOrders({
        ordersId: '',
        type: 'expense',
        data: {
          settle_type: 50,
          subject_id: subject._id,
          subject_name: '运费',
          account_id: '10',
          orders_date: Date.now(),
          actual_money: 1500,
          discount_money: 0,
          subject_list: [],
        },
      })
    ).data
    expect((await dailyaccApi.getOrders({ ordersId: voucher })).data).toMatchObject({ actual_money: 1500, settle_type: 50 })
    expect(await balanceOf('10')).toBe(before)
    await dailyaccApi.approvedOrders({ ordersId: voucher })
    expect(await balanceOf('10')).toBe(before - 1500)

    const transfer = (
      await fundTransferApi.saveOrders({
        ordersId: '',
        data: {
          account_id: '10',
          rec_account_id: '11',
          orders_date: Date.now(),
          rec_orders_date: Date.now(),
          actual_money: 100000,
          fee_money: 500,
          fee_paytype: 1,
        },
      })
    ).data
    await fundTransferApi.approvedOrders({ ordersId: transfer })
    expect((await fundTransferApi.getOrders({ ordersId: transfer })).data.settle_orders_ids.length).toBeGreaterThan(0)

    const account = (await accountApi.saveAccount({ id: '', data: { name: '契约账户', begin_balance: 10050, state: 1 } })).data
    const saved = (await accountApi.getAccount({ id: account })).data
    expect(saved).toMatchObject({ name: '契约账户', begin_balance: 10050 })
    await expectRefusal(accountApi.deleteAccount({ id: account }), '该账户存在资金，请勿删除！ 你可以停用该账户')
  })
})
