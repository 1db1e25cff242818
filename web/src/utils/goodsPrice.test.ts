import { describe, expect, it } from 'vitest'
import {
  addPicked,
  chosenPrice,
  defaultPriceType,
  isSkuValueEnabled,
  pickByQuantity,
  priceOptions,
  resolveVariant,
  rowMainPrice,
  type PickedRecord,
  type PickerGoods,
} from './goodsPrice'

const prices = { price: 1000, market_price: 1200, bid_price: 600, min_price: 800, cost_price: 650 }
const goods: PickerGoods = {
  _id: 'g1',
  unit: '瓶',
  unit_list: [
    { unit: '瓶', scale: 1 },
    { unit: '箱', scale: 12 },
    { unit: '桶', scale: 20 },
  ],
  ...prices,
  last_price: 950,
  sku_diff_price: true,
  sku_datas: [
    { _id: 's1', name: '红/大', unit: '瓶', ...prices },
    { _id: 's2', name: '红/小', unit: '瓶', ...prices, price: 900 },
    { _id: 's3', name: '蓝/小', unit: '瓶', ...prices, price: 800 },
    { _id: 's4', name: '红/大', unit: '箱', ...prices, price: 11000 },
  ],
}

describe('price options', () => {
  it('offers the sales options and preselects the customer or level price', () => {
    const variant = { ...prices, scale: 12 }
    const level = priceOptions('price', goods, variant, { discount_rate: 85 })
    expect(level).toEqual([
      { type: 'mp', name: '零售价', price: 1200 },
      { type: 'xp', name: '批发价', price: 1000 },
      { type: 'dp', name: '等级价', price: 850 },
      { type: 'lp', name: '最后售价', price: 11400 },
    ])
    expect(defaultPriceType('price', goods, { discount_rate: 85 })).toBe('dp')
    expect(chosenPrice(level, 'dp', variant, 'price')).toBe(850)

    const custom = { ...goods, is_store_price: true, store_prices: [{ price: 900 }] }
    expect(priceOptions('price', custom, variant)).toContainEqual({ type: 'sp', name: '指定价', price: 10800 })
    expect(defaultPriceType('price', custom, { discount_rate: 85 })).toBe('sp')
    expect(defaultPriceType('price', goods)).toBe('xp')
  })

  it('offers purchase and cost options and falls back to the variant field', () => {
    const variant = { ...prices, scale: 1 }
    expect(priceOptions('bid_price', goods, variant).map((o) => o.type)).toEqual(['jp'])
    expect(priceOptions('cost_price', goods, variant).map((o) => o.price)).toEqual([650, 600, 1000])
    expect(defaultPriceType('bid_price', goods)).toBe('jp')
    expect(defaultPriceType('cost_price', goods)).toBe('cp')
    expect(defaultPriceType('market_price', goods)).toBe('mp')
    expect(chosenPrice([], 'mp', variant, 'market_price')).toBe(1200)
  })
})

describe('variant resolution', () => {
  it.each([
    ['the entry of values and unit', ['红', '小'], '瓶', { sku_id: 's2', price: 900, resolved: true }],
    ['the first entry of the unit', ['蓝', '大'], '箱', { sku_id: 's4', price: 11000, resolved: true }],
    ['the goods prices times the scale', ['红', '大'], '桶', { sku_id: '', price: 20000, scale: 20, resolved: true }],
    ['nothing for a foreign unit', ['红', '大'], '吨', { sku_id: '', price: 0, resolved: false }],
  ])('finds %s', (_, skus, unit, expected) => {
    expect(resolveVariant(goods, skus, unit, 1)).toMatchObject(expected)
  })

  it.each([
    ['瓶', 650],
    ['箱', 7800],
  ])('gives a variant without a cost of its own the goods cost per %s', (unit, cost) => {
    const sku_datas = goods.sku_datas!.map((entry) => ({ ...entry, cost_price: 0 }))
    expect(resolveVariant({ ...goods, sku_datas }, ['红', '大'], unit, 1).cost_price).toBe(cost)
  })

  it('disables values no entry carries with the other chosen values', () => {
    expect(isSkuValueEnabled(goods, 1, '大', ['蓝', ''])).toBe(false)
    expect(isSkuValueEnabled(goods, 1, '小', ['蓝', ''])).toBe(true)
    expect(isSkuValueEnabled(goods, 0, '蓝', ['', ''])).toBe(true)
    expect(isSkuValueEnabled(goods, 0, '绿', ['', ''])).toBe(false)
    expect(isSkuValueEnabled({ ...goods, sku_diff_price: false }, 0, '绿', ['', ''])).toBe(true)
  })
})

describe('picked records', () => {
  const record = (fields: Partial<PickedRecord>): PickedRecord => ({
    unit: '瓶',
    skus: ['红', '大'],
    goods_num: 1,
    main_price: 1000,
    goods_price: 10,
    ...fields,
  })

  it('merges the same choice, a gift only with a gift', () => {
    let list = addPicked([], record({}))
    list = addPicked(list, record({ main_price: 900, goods_price: 9 }))
    expect(list).toEqual([record({ goods_num: 2, main_price: 900, goods_price: 9 })])
    list = addPicked(list, record({ gift: true }))
    list = addPicked(list, record({ gift: true }))
    list = addPicked(list, record({ skus: ['红', '小'] }))
    expect(list.map((r) => [r.skus!.join('/'), r.goods_num, !!r.gift, r.main_price])).toEqual([
      ['红/大', 2, false, 900],
      ['红/大', 2, true, 0],
      ['红/小', 1, false, 1000],
    ])
  })

  it('prices a row picked by quantity at the discounted price it shows', () => {
    const row = { _id: 'g1', unit: '瓶', price: 1000, sku_datas: [] as unknown[] }
    const shown = { ...row, main_price: rowMainPrice(row, 'price', { discount_rate: 85 }) }
    const [picked] = pickByQuantity([], shown, 3)
    expect(picked).toMatchObject({ main_price: 850, goods_price: 8.5, goods_num: 3, sku_id: '', remark: '' })
    expect(picked).not.toHaveProperty('sku_datas')
    expect(pickByQuantity([picked], shown, 5)[0].goods_num).toBe(5)
    expect(pickByQuantity([picked], shown, 0)).toEqual([])
    expect(pickByQuantity([picked, picked], shown, 7)).toEqual([picked, picked])
    expect(rowMainPrice(row, 'price')).toBe(1000)
  })
})
