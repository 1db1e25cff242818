import { describe, expect, it } from 'vitest'
import { newGoods, type Goods } from '@/api/goods/types'
import { applyBaseUnit, applyPropertyList, formToRecord, goodsToForm } from './goodsForm'

const stored = (): Partial<Goods> => ({
  _id: 'g1',
  name: '可乐',
  unit: '瓶',
  unit_list: [
    { unit: '瓶', scale: 1 },
    { unit: '箱', scale: 12, desc: '(=12瓶)' },
  ],
  price: 250,
  market_price: 300,
  bid_price: 1234.5,
  sku_datas: [
    { _id: 's1', sku_id: 's1', name: '', unit: '瓶', scale: 1, price: 250, market_price: 300, min_price: 0, bid_price: 1234.5 },
    { _id: 's2', sku_id: 's2', name: '', unit: '箱', scale: 12, price: 3000, market_price: 3600, min_price: 0, bid_price: 2400 },
  ],
  sales_unit: '箱',
  trace_type: 3,
  stock_datas: [{ warehouse_id: 'w1', unit: '瓶', stock_num: 2, cost_price: 150, cost_amount: 3 }],
})

describe('goods load and save', () => {
  it('loads prices and opening costs in yuan, trace flags derived, and saves them back in fen with ids kept', () => {
    const form = goodsToForm(stored())
    expect(form.sku_datas.map((entry) => [entry.price, entry.bid_price])).toEqual([
      [2.5, 12.345],
      [30, 24],
    ])
    expect(form.stock_datas[0].cost_price).toBe(1.5)
    expect([form.sn_trace, form.bn_trace, form.sku_diff_price, form.sales_unit]).toEqual([true, true, false, '箱'])
    const record = formToRecord(form, { goodsId: 'g1', withStock: true })
    expect(record.sku_datas.map((entry) => [entry.sku_id, entry.price, entry.bid_price])).toEqual([
      ['s1', 250, 1234.5],
      ['s2', 3000, 2400],
    ])
    expect([record.goods_id, record.price, record.bid_price, record.sku_count]).toEqual(['g1', 250, 1234.5, 2])
    expect(record.stock_datas[0].cost_price).toBe(150)
  })

  it.each([
    [
      'goods-level prices only',
      { sku_datas: [], unit_list: [], unit: '个', price: 100 },
      [{ unit: '个', price: 1, scale: 1 }],
      [{ unit: '个', scale: 1 }],
    ],
    [
      'more entries than units',
      { sku_diff_price: false, sku_datas: [...(stored().sku_datas ?? []), { name: '大', unit: '瓶', scale: 1 }] },
      null,
      null,
    ],
  ])('fills a record of %s', (_case, fields, entries, units) => {
    const form = goodsToForm({ ...stored(), ...fields } as Partial<Goods>)
    if (entries) expect(form.sku_datas).toMatchObject(entries)
    if (units) expect(form.unit_list).toEqual(units)
    else expect(form.sku_diff_price).toBe(true)
  })

  it('saves a new goods of 瓶 alone as one entry whose prices are the goods prices, with no ids and no stock rows', () => {
    const form = goodsToForm({})
    applyBaseUnit(form, '瓶')
    Object.assign(form.sku_datas[0], { _id: 'x', sku_id: 'x', price: 2.5, market_price: '', min_price: '', bid_price: 1.2 })
    form.stock_datas = [{ warehouse_id: 'w1', unit: '瓶', stock_num: 1, cost_price: 1, cost_amount: 1 }]
    const record = formToRecord(form, { goodsId: '', withStock: false })
    expect(record.unit_list).toEqual([{ unit: '瓶', scale: 1 }])
    expect(record.sku_datas).toEqual([
      { name: '', unit: '瓶', scale: 1, price: 250, market_price: 0, min_price: 0, bid_price: 120 },
    ])
    expect([record.price, record.market_price, record.bid_price, record.stock_datas]).toEqual([250, 0, 120, []])
  })

  it('leaves the form in yuan as entered when the record is built', () => {
    const form = goodsToForm(stored())
    const before = JSON.parse(JSON.stringify(form))
    formToRecord(form, { goodsId: 'g1', withStock: true })
    expect(form).toEqual(before)
  })

  it('sets the price range only when the base unit has several entries', () => {
    const form = goodsToForm(stored())
    form.price_range_text = 'kept'
    expect(formToRecord(form, { goodsId: 'g1', withStock: false }).price_range_text).toBe('kept')
    form.sku_datas.splice(1, 0, { ...form.sku_datas[0], name: '大', price: 10 })
    expect(formToRecord(form, { goodsId: 'g1', withStock: false }).price_range_text).toBe('2.5~10')
  })

  it.each([
    ['one value of one property', [{ name: '颜色', code: 'color', values: ['红'] }], '红', []],
    [
      'two values',
      [{ name: '颜色', code: 'color', values: ['红', '黄'] }],
      '',
      [{ name: '颜色', code: 'color', values: ['红', '黄'] }],
    ],
    ['no property', [], '500ml', []],
  ])('applies the property dialog: %s', (_case, specList, text, kept) => {
    const form = { ...newGoods(), spec: '500ml' }
    applyPropertyList(form, specList)
    expect([form.spec, form.spec_list]).toEqual([text, kept])
  })

  it('moves the base entries to a new base unit and leaves further units alone', () => {
    const form = goodsToForm(stored())
    applyBaseUnit(form, '个')
    expect(form.sku_datas.map((entry) => entry.unit)).toEqual(['个', '箱'])
    expect(form.unit_list[0]).toEqual({ unit: '个', scale: 1 })
  })
})
