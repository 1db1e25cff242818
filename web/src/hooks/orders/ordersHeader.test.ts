import { describe, expect, it } from 'vitest'
import type { TradeOrders } from '@/api/trade'
import {
  applyGoodsFigures,
  capDiscount,
  discountRate,
  emptyForm,
  loadRecord,
  remainingPrepareLines,
  savePayload,
  type EntryMode,
} from './ordersHeader'
import { normaliseOrders } from './normaliseOrders'
import type { TradeKind } from './tradeKinds'

const OPENED = 1_700_000_000_000
const STORED_DATE = 1_600_000_000_000

const summary = (goods: number) => ({
  goodsTotalCount: 3,
  goodsOriginalMoney: goods,
  goodsDiscountMoney: 0,
  goodsTotalMoney: goods,
})

describe('the customer discount', () => {
  it.each([
    [0, 8, 0],
    [1, 8, 85],
    [2, 8, 90],
    [3, 8, 95],
    [9, 8, 80],
    [9, 8.8, 88],
  ])('grade %i with rate %f gives %i', (sale_grade, sale_discount_rate, rate) => {
    expect(discountRate({ sale_grade, sale_discount_rate } as never)).toBe(rate)
  })
})

describe('goods figures, order amount and the discount cap', () => {
  it('caps the discount to the goods amount only when it is left, not when lines go', () => {
    const form = emptyForm('sales', '张三')
    applyGoodsFigures(form, summary(100))
    Object.assign(form, { orders_extend_fee: 5.5, orders_discount_money: 120 })
    capDiscount(form)
    expect([form.orders_discount_money, form.orders_total_money]).toEqual([100, 5.5])
    applyGoodsFigures(form, summary(40))
    expect([form.goods_total_money, form.orders_discount_money, form.orders_total_money]).toEqual([40, 100, -54.5])
    capDiscount(form)
    expect([form.orders_discount_money, form.orders_total_money]).toEqual([40, 5.5])
  })

  it('keeps a discount below the goods amount and adds the fees exactly', () => {
    const form = emptyForm('sales', '张三')
    Object.assign(form, { orders_extend_fee: 0.1, orders_discount_money: 0.2 })
    applyGoodsFigures(form, summary(0.3))
    expect(form.orders_total_money).toBe(0.2)
  })
})

const stored = {
  _id: 'o1',
  orders_no: 'XS-0001',
  orders_date: STORED_DATE,
  store_id: 'c1',
  store: { _id: 'c1', name: '华联超市', sale_grade: 2 },
  remark: '加急',
  create_remark: '老客户',
  create_mid: 'm1',
  create_mname: '李四',
  create_uname: '王五',
  goods_total_count: 3,
  goods_original_money: 12000,
  goods_discount_money: 2000,
  goods_total_money: 10000,
  orders_extend_fee: 550,
  orders_discount_money: 1000,
  orders_total_money: 9550,
  orders_goods: [{ goods_name: '可乐' }],
  deliver_type: 1,
  deliver_date: STORED_DATE,
} as unknown as TradeOrders

const older = {
  orders_no: 'XS-0002',
  orders_date: STORED_DATE,
  receiver_id: 'c1',
  receiver: { _id: 'c1', name: '华联超市', sale_grade: 2 },
  orders_remark: '加急',
  sale_manid: 'm1',
  orders_goods_count: 3,
  goods_total_money: 10000,
  orders_total_money: 10000,
} as unknown as TradeOrders

describe('loading a sales order', () => {
  it('reads current and older field names into the same fields', () => {
    const current = emptyForm('sales', '')
    const old = emptyForm('sales', '')
    loadRecord('sales', current, stored, 'copyAdd', OPENED)
    loadRecord('sales', old, older, 'copyAdd', OPENED)
    const shared = (form: typeof current) => [
      form.store_id,
      form.store.name,
      form.remark,
      form.create_mid,
      form.goods_total_count,
    ]
    expect(shared(old)).toEqual(shared(current))
    expect(current).toMatchObject({
      goods_original_money: 120,
      goods_total_money: 100,
      orders_extend_fee: 5.5,
      create_mname: '李四',
    })
    // Without an original amount the goods amount stands in.
    expect(old.goods_original_money).toBe(100)
    expect(old.deliver_date).toBe(OPENED)
  })

  it('keeps what the record does not carry, such as a new customer snapshot field', () => {
    const form = emptyForm('sales', '张三', OPENED)
    loadRecord('sales', form, stored, 'edit')
    expect(form.store).toMatchObject({ _id: 'c1', name: '华联超市', sale_grade: 2, sale_discount_rate: 10, regions: [] })
  })
})

describe('a stored document opened to edit or to copy', () => {
  it.each<[TradeKind, EntryMode, string, number]>([
    ['sales', 'edit', 'XS-0001', STORED_DATE],
    ['sales', 'copyAdd', '', OPENED],
    ['sales', 'fromPrepare', '', OPENED],
    ['sales-refund', 'edit', 'XS-0001', STORED_DATE],
    ['sales-refund', 'copyAdd', '', OPENED],
    ['purchase', 'edit', 'XS-0001', STORED_DATE],
    ['purchase', 'copyAdd', '', OPENED],
    ['purchase-refund', 'edit', 'XS-0001', STORED_DATE],
    ['purchase-refund', 'copyAdd', '', OPENED],
  ])('%s, %s: number "%s" and its date', (kind, mode, number, date) => {
    const form = emptyForm(kind, '张三', OPENED)
    loadRecord(kind, form, stored, mode, OPENED)
    expect([form.orders_no, form.orders_date]).toEqual([number, date])
  })
})

describe('loading a return', () => {
  it.each<[EntryMode, string, number]>([
    ['edit', 'XS-0001', STORED_DATE],
    ['copyAdd', '', OPENED],
  ])('%s takes number "%s" and its date', (mode, number, date) => {
    const form = emptyForm('sales', '张三', OPENED)
    loadRecord('sales-refund', form, { ...stored, reason_type: 99, reason_content: '包装破损' }, mode, OPENED)
    expect(form).toMatchObject({
      orders_no: number,
      orders_date: date,
      reason_type: 99,
      reason_content: '包装破损',
      create_mid: 'm1',
    })
  })
})

describe('a reservation turned into a sales order', () => {
  it('keeps what is left of each line', () => {
    const lines = [
      { goods_name: 'A', goods_cnt: 10, sales_goods_cnt: 10 },
      { goods_name: 'B', goods_cnt: 10, sales_goods_cnt: 4 },
      { goods_name: 'C', goods_cnt: 2 },
      { goods_name: 'D', goods_cnt: 1.2, sales_goods_cnt: 0.7 },
    ]
    expect(remainingPrepareLines(lines).map((line) => [line.goods_name, line.goods_cnt])).toEqual([
      ['B', 6],
      ['C', 2],
      ['D', 0.5],
    ])
  })
})

describe('the save payload', () => {
  it('sends money in cents to one decimal, and the lines as given', () => {
    const form = emptyForm('sales', '张三')
    Object.assign(form, {
      goods_total_money: 12.345,
      goods_original_money: 12.345,
      orders_extend_fee: 0.001,
      orders_total_money: 12.346,
    })
    const payload = savePayload(form, [{ goods_name: '可乐', goods_price: 1234.5 }], { prepare_id: 'p1' })
    expect(payload).toMatchObject({
      goods_total_money: 1234.5,
      goods_original_money: 1234.5,
      orders_extend_fee: 0.1,
      orders_total_money: 1234.6,
      orders_goods: [{ goods_name: '可乐', goods_price: 1234.5 }],
      prepare_id: 'p1',
      create_uname: '张三',
    })
    expect(form.goods_total_money).toBe(12.345)
  })
})

describe('a stored document on the detail pages', () => {
  it('reads older names into the current ones', () => {
    const shown = normaliseOrders('sales', { ...older, rel_stock_id: 's1', store: { name: '' } } as unknown as TradeOrders)
    expect(shown).toMatchObject({
      store_id: 'c1',
      store: { name: '华联超市' },
      remark: '加急',
      goods_total_count: 3,
      goods_original_money: 10000,
      goods_discount_money: 0,
      stock_orders_ids: ['s1'],
      settle_orders_ids: [],
    })
  })
})
