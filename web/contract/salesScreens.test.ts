import { beforeAll, describe, expect, it } from 'vitest'
import { memberApi } from '@/api/organization/member'
import { salesOrdersApi } from '@/api/sales/orders'
import { salesRefundApi } from '@/api/sales/refund'
import { stockOrdersApi } from '@/api/stock/orders'
import type { TradeOrders, TradeOrdersApi } from '@/api/trade'
import { settleFigures, summarize, type OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { emptyForm, loadRecord, savePayload, type EntryMode } from '@/hooks/orders/ordersHeader'
import { expectRefusal, signInAsAdministrator } from './support/session'
import {
  expectStoredAsShown,
  findDefaultWarehouse,
  listedIdsOf,
  saveBottleAndBoxGoods,
  saveCustomer,
  screenPayload,
  stockOf,
} from './support/trading'

let goodsId = ''
let storeId = ''

beforeAll(async () => {
  await signInAsAdministrator()
  goodsId = await saveBottleAndBoxGoods('屏幕可乐', { price: 250 }, { price: 2800 })
  storeId = await saveCustomer({ name: '屏幕客户', sale_grade: 2 })
})

/** Lines as the line table holds them (yuan), with the figures it keeps. */
function editorLines(specs: { cnt: number; price: number; unit?: string; gift?: boolean; reverse?: boolean }[]): OrdersLine[] {
  return specs.map(({ cnt, price, unit = '瓶', gift, reverse }) => {
    const line: OrdersLine = {
      goods_id: goodsId,
      goods_name: '屏幕可乐',
      goods_unit: unit,
      goods_cnt: cnt,
      goods_ori_price: price,
      goods_rate: 100,
      goods_price: gift ? 0 : price,
      ...(gift ? { gift: true, remark: '赠品' } : {}),
      ...(reverse ? { reverse: true, biz_type: 'return' } : {}),
    }
    settleFigures(line, true)
    return line
  })
}

/** The entry's payload for the lines, fee and discount, as the screen builds it. */
const entryPayload = (lines: OrdersLine[], fee = 0, discount = 0, form = emptyForm('sales', '管理员')) =>
  screenPayload(Object.assign(form, { store_id: storeId }), lines, fee, discount)

const save = async (data: TradeOrders, ordersId = '') => (await salesOrdersApi.saveOrders({ data, ordersId })).data
/** The ids the sales list shows for the filters. */
const listedIds = (filters: Record<string, unknown>) => listedIdsOf(salesOrdersApi, filters)

describe('the sales entry against the local cloud', () => {
  it('saves what the screen shows: totals and cents read back', async () => {
    const { form, payload } = entryPayload(
      editorLines([
        { cnt: 3, price: 2.5 },
        { cnt: 1, price: 28, unit: '箱' },
      ]),
      5.5,
      1.2,
    )
    const id = await save(payload)
    const stored = (await salesOrdersApi.getOrders({ ordersId: id })).data
    expect(form.orders_total_money).toBe(39.8)
    const header = { goods_total_money: 3550, orders_extend_fee: 550, orders_discount_money: 120, orders_total_money: 3980 }
    expectStoredAsShown(stored, header, [
      ['瓶', 250, 750],
      ['箱', 2800, 2800],
    ])
  })

  it.each<[EntryMode, boolean]>([
    ['edit', true],
    ['copyAdd', false],
  ])('%s: the number and date are kept only by an edit', async (mode, keeps) => {
    const date = Date.now() - 5 * 86_400_000
    const { payload } = entryPayload(editorLines([{ cnt: 2, price: 2.5 }]))
    const id = await save({ ...payload, orders_date: date })
    const stored = (await salesOrdersApi.getOrders({ ordersId: id })).data

    const form = emptyForm('sales', '管理员')
    loadRecord('sales', form, stored, mode)
    const again = savePayload(form, stored.orders_goods)
    const savedId = await save(again, mode === 'edit' ? id : '')
    const reread = (await salesOrdersApi.getOrders({ ordersId: savedId })).data
    expect(savedId === id).toBe(keeps)
    expect(reread.orders_no === stored.orders_no).toBe(keeps)
    expect(reread.orders_date === date).toBe(keeps)
  })

  it('numbers a copied return anew and dates it as the copy was opened', async () => {
    const { payload } = entryPayload(editorLines([{ cnt: 1, price: 28, unit: '箱' }]))
    const id = (await salesRefundApi.saveOrders({ data: { ...payload, reason_type: 12 }, ordersId: '' })).data
    const stored = (await salesRefundApi.getOrders({ ordersId: id })).data
    const opened = stored.orders_date + 60_000
    const form = emptyForm('sales-refund', '管理员', opened)
    loadRecord('sales-refund', form, stored, 'copyAdd', opened)
    const copyId = (await salesRefundApi.saveOrders({ data: savePayload(form, stored.orders_goods), ordersId: '' })).data
    const copy = (await salesRefundApi.getOrders({ ordersId: copyId })).data
    expect(copy.orders_no).not.toBe(stored.orders_no)
    expect([copy.reason_type, copy.orders_date]).toEqual([12, opened])
  })

  it('finds orders by the list filters the screen sends', async () => {
    const { payload } = entryPayload(editorLines([{ cnt: 1, price: 2.5 }]))
    const id = await save({ ...payload, remark: '筛选契约' })
    expect(await listedIds({ state: [0], storeId, goodsId })).toContain(id)
    expect(await listedIds({ state: [1] })).not.toContain(id)
    expect(await listedIds({ keyword: '筛选契约', keytype: 'remark' })).toEqual([id])
    expect(await listedIds({ startDay: 1, endDay: 2 })).not.toContain(id)
    const salesman = (await memberApi.save({ data: { name: '业务员甲', telephone: '13800000091', state: 1 }, id: '' })).data
    const bySalesman = await save({ ...payload, create_mid: salesman, create_mname: '业务员甲' })
    expect(await listedIds({ memberIds: [salesman] })).toEqual([bySalesman])
  })

  it('accepts random orders with the figures the entry computes', async () => {
    let seed = 20240607
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31
    const decimals = (value: number, places: number) => Math.round(value * 10 ** places) / 10 ** places
    for (let order = 0; order < 120; order++) {
      const lines = editorLines(
        Array.from({ length: 1 + Math.floor(random() * 4) }, () => ({
          cnt: decimals(0.001 + random() * 50, 3),
          price: decimals(random() * 300, 3),
          unit: random() < 0.3 ? '箱' : '瓶',
          gift: random() < 0.1,
          reverse: random() < 0.1,
        })),
      )
      const goods = summarize(lines, true).goodsTotalMoney
      const fee = decimals(random() * 20, 2)
      const discount = decimals(random() * Math.max(0, goods) * 0.3, 2)
      const { payload } = entryPayload(lines, fee, discount)
      const stored = (await salesOrdersApi.getOrders({ ordersId: await save(payload) })).data
      expect([stored.goods_total_money, stored.orders_total_money], `order ${order}`).toEqual([
        payload.goods_total_money,
        payload.orders_total_money,
      ])
    }
  })

  it('steps an order through stock-out, undo and void, and a return through stock-in, with the stock at each step', async () => {
    const warehouse = await findDefaultWarehouse()
    const stock = () => stockOf('屏幕可乐', goodsId)
    const stateOf = async (api: TradeOrdersApi, ordersId: string) => (await api.getOrders({ ordersId })).data.state
    await stockOrdersApi.intoOrders({
      data: {
        stk_type: 9,
        warehouse_id: warehouse._id,
        orders_goods: [{ goods_id: goodsId, goods_unit: '瓶', goods_cnt: 30, goods_price: 1 }],
      },
    })
    const start = await stock()
    const stockOut = { warehouseId: warehouse._id }

    const ordersId = await save(entryPayload(editorLines([{ cnt: 1, price: 28, unit: '箱' }])).payload)
    await salesOrdersApi.approvedOrders({ ordersId })
    expect(await stateOf(salesOrdersApi, ordersId)).toBe(1)
    await salesOrdersApi.applyStockOrders({ ordersId, ...stockOut })
    expect([await stateOf(salesOrdersApi, ordersId), await stock()]).toEqual([2, start - 12])
    expect(await listedIds({ warehouseIds: [warehouse._id] })).toContain(ordersId)

    await expectRefusal(salesOrdersApi.deleteOrders({ ordersId }), '请先撤销出入库')
    expect(await stock()).toBe(start - 12)
    await salesOrdersApi.cancelOrders({ ordersId })
    expect([await stateOf(salesOrdersApi, ordersId), await stock()]).toEqual([1, start])
    expect(await listedIds({ warehouseIds: [warehouse._id] })).not.toContain(ordersId)
    await salesOrdersApi.deleteOrders({ ordersId })
    expect(await listedIds({})).not.toContain(ordersId)

    const refundId = (
      await salesRefundApi.saveOrders({ data: entryPayload(editorLines([{ cnt: 2, price: 2.5 }])).payload, ordersId: '' })
    ).data
    await salesRefundApi.approvedOrders({ ordersId: refundId })
    await salesRefundApi.applyStockOrders({ ordersId: refundId, ...stockOut })
    expect([await stateOf(salesRefundApi, refundId), await stock()]).toEqual([2, start + 2])
  })
})
