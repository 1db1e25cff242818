import { describe, expect, it } from 'vitest'
import { ORDERS_GOODS_COLUMNS, type ThemeColumn } from '@/api/enums/ordersColumns'
import { defaultLayout } from './lineColumns'
import {
  buildLine,
  clampQuantity,
  exchangeReturnLine,
  leaveOriPrice,
  leavePrice,
  leaveRate,
  lineFromCents,
  mainPriceField,
  moneyKeyTest,
  repriceForUnit,
  resultLines,
  settleFigures,
  summarize,
  type OrdersLine,
} from './orderLines'

const layout = defaultLayout()
const withRate = { columns: layout, mainPrice: 'price', showsRate: true }
const variant = {
  _id: 'g1',
  sku_id: 's1',
  code: 'A01',
  name: '矿泉水',
  unit: '瓶',
  spec: '小',
  price: 1000,
  bid_price: 600,
  goods_num: 2,
}

describe('building lines from picked variants', () => {
  it.each([
    ['a returned ordinary line', {}, 'return', { remark: '退货', goods_cnt: -2, reverse: true, biz_type: 'return' }],
    ['a returned gift', { gift: true }, 'return', { remark: '退赠品', goods_cnt: -2, goods_rate: 0 }],
    ['an exchanged line', {}, 'exchange', { remark: '换货', goods_cnt: 2, biz_type: 'exchange' }],
    ['an exchanged gift', { gift: true }, 'exchange', { remark: '赠品' }],
    ['a gift with the rate shown', { gift: true, main_price: 0 }, undefined, { goods_rate: 0, goods_price: 0, remark: '赠品' }],
    [
      'a picked price below the list price',
      { main_price: 850 },
      undefined,
      { goods_ori_price: 10, goods_price: 8.5, goods_rate: 85 },
    ],
  ] as const)('%s', (_, extra, kind, expected) => {
    const line = buildLine({ ...variant, ...extra }, kind, withRate)
    settleFigures(line, true)
    expect(line).toMatchObject(expected)
    expect(line.total_money).toBe(line.goods_cnt * line.goods_price)
  })

  it('keeps a return negative whatever is typed and starts an exchange with a reverse copy', () => {
    const line = buildLine(variant, 'return', withRate)
    line.goods_cnt = 3
    settleFigures(line, true)
    expect(line).toMatchObject({ goods_cnt: -3, total_money: -30, total_ori_money: -30 })
    expect(exchangeReturnLine(buildLine(variant, 'exchange', withRate))).toMatchObject({
      goods_cnt: -2,
      reverse: true,
      remark: '退回',
    })
  })

  it('prices purchases and stock documents at the purchase price', () => {
    expect(['sales', 'sales-refund', 'other'].map(mainPriceField)).toEqual(['price', 'price', 'price'])
    expect(['purchase', 'purchase-refund', 'stock-orders'].map(mainPriceField)).toEqual(['bid_price', 'bid_price', 'bid_price'])
    expect(buildLine(variant, undefined, { ...withRate, mainPrice: 'bid_price' })).toMatchObject({
      goods_price: 6,
      goods_ori_price: 6,
    })
  })
})

describe('leaving the price cells', () => {
  const line = (fields: OrdersLine) => ({ goods_cnt: 1, goods_ori_price: 10, goods_price: 10, goods_rate: 100, ...fields })

  it.each([
    ['rate 85', leaveRate, { goods_rate: 85 }, { goods_rate: 85, goods_price: 8.5 }],
    ['an empty rate', leaveRate, { goods_rate: '' }, { goods_rate: 0.01, goods_price: 0.001 }],
    ['rate 5000', leaveRate, { goods_rate: 5000 }, { goods_rate: 999, goods_price: 99.9 }],
    ['price 12', leavePrice, { goods_price: 12 }, { goods_rate: 120, goods_price: 12 }],
    ['price 200', leavePrice, { goods_price: 200 }, { goods_rate: 999, goods_price: 99.9 }],
    ['a negative price', leavePrice, { goods_price: -5 }, { goods_rate: 50, goods_price: 5 }],
    [
      'a new original price',
      leaveOriPrice,
      { goods_ori_price: 20, goods_price: 8.5, goods_rate: 85 },
      { goods_rate: 100, goods_ori_price: 20, goods_price: 20 },
    ],
  ] as const)('%s', (_, leave, fields, expected) => {
    const edited = line(fields)
    leave(edited)
    expect(edited).toMatchObject(expected)
  })

  it.each([
    [{ __max_goods_cnt: 5, goods_cnt: 7 }, 5, '不能超过最大值5'],
    [{ __min_goods_cnt: 2, goods_cnt: 1 }, 2, '不能低于最小值2'],
    [{ __max_goods_cnt: 5, goods_cnt: 5 }, 5, ''],
  ])('clamps %o', (fields, qty, warning) => {
    const edited: OrdersLine = { ...fields }
    expect(clampQuantity(edited)).toBe(warning)
    expect(edited.goods_cnt).toBe(qty)
  })
})

describe('repricing on another unit', () => {
  const goods = {
    price: 1000,
    unit_list: [
      { unit: '瓶', scale: 1 },
      { unit: '箱', scale: 12 },
      { unit: '托', scale: 0.333 },
    ],
    sku_datas: [{ name: '大', unit: '箱', price: 11000 }],
  }

  it.each([
    [
      'scales the main price',
      { goods_spec: '小', goods_rate: 85 },
      '箱',
      true,
      { goods_ori_price: 120, goods_rate: 85, goods_price: 102 },
    ],
    [
      'takes the variant price of that unit',
      { goods_spec: '大', goods_rate: '' },
      '箱',
      true,
      { goods_ori_price: 110, goods_rate: 100, goods_price: 110 },
    ],
    ['rounds the scaled price to three decimals', { goods_spec: '小' }, '托', false, { goods_price: 3.33 }],
  ] as const)('%s', (_, fields, unit, showsRate, expected) => {
    const line: OrdersLine = { goods_unit: '瓶', ...fields }
    expect(repriceForUnit(line, goods, unit, 'price', showsRate)).toBe(true)
    expect(line).toMatchObject({ goods_unit: unit, ...expected })
  })

  it('leaves the line alone for a unit the goods does not list', () => {
    const line = { goods_unit: '瓶', goods_price: 10 }
    expect(repriceForUnit(line, goods, '桶', 'price', true)).toBe(false)
    expect(line).toEqual({ goods_unit: '瓶', goods_price: 10 })
  })
})

describe('summary', () => {
  const lines = [
    { goods_cnt: 2, total_money: 17, total_ori_money: 20 },
    { goods_cnt: -1.0004, total_money: -10, total_ori_money: -10 },
  ]

  it('reports the discount only while the original price is shown, never below 0', () => {
    expect(summarize(lines, true)).toEqual({
      goodsTotalCount: 1,
      goodsOriginalMoney: 10,
      goodsTotalMoney: 7,
      goodsDiscountMoney: 3,
    })
    expect(summarize(lines, false)).toMatchObject({ goodsOriginalMoney: 0, goodsDiscountMoney: 0 })
    expect(summarize([{ total_money: 12, total_ori_money: 10 }], true).goodsDiscountMoney).toBe(0)
  })
})

describe('lines handed out', () => {
  it('drops editor keys at every level and saves money in cents', () => {
    const [saved] = resultLines(
      [
        {
          goods_name: '水',
          goods_cnt: '3',
          goods_price: 8.5,
          total_money: 25.5,
          __max_goods_cnt: 5,
          __triggerField: 'goods_cnt',
          snlist: [{ sn: 'A1', __checked: true }],
          bnlist: [{ bn: 'B1', __open: 1, cost_price: 2 }],
        },
        { goods_name: '', goods_price: 3 },
      ],
      layout,
    )
    expect(saved).toEqual({
      goods_name: '水',
      goods_cnt: 3,
      goods_price: 850,
      total_money: 2550,
      snlist: [{ sn: 'A1' }],
      bnlist: [{ bn: 'B1', cost_price: 2 }],
    })
  })

  it('rounds on the stored binary value and keeps a tenth of a fen', () => {
    const line: OrdersLine = { goods_name: '水', goods_cnt: 3, goods_price: 0.333 }
    settleFigures(line, false)
    expect(resultLines([line], layout)[0]).toMatchObject({ total_money: 99.9, goods_price: 33.3 })
  })
})

describe('money between cents and yuan', () => {
  it('converts a hidden suffix key and an unsuffixed amount column both ways, text left alone', () => {
    const columns: ThemeColumn[] = [...layout, { label: '运费', name: 'fee', width: '20', valueType: 'amount' }]
    const stored = { goods_name: '水', cost_price: 1234.5, fee: 500, goods_price: '850', remark_amount: '无', goods_cnt: 2 }
    const loaded = lineFromCents(stored, columns)
    expect(loaded).toMatchObject({ cost_price: 12.345, fee: 5, goods_price: 8.5, remark_amount: '无', goods_cnt: 2 })
    expect(resultLines([loaded], columns)[0]).toEqual({ ...stored, goods_price: 850 })
  })

  it('keeps every value exact over repeated loads and saves with random layouts', () => {
    let seed = 20240611
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31
    const pick = <T>(list: readonly T[]) => list[Math.floor(random() * list.length)]
    const cents = () => {
      const kind = pick(['small', 'negative', 'large'])
      const whole = kind === 'large' ? Math.floor(random() * 1e12) : Math.floor(random() * 1e5)
      const value = whole + Math.floor(random() * 10) / 10
      return Number((kind === 'negative' ? -value : value).toFixed(1))
    }
    const userFields = ['fee', 'freight', 'tax', 'deposit']
    for (let round = 0; round < 25; round++) {
      const catalogue = ORDERS_GOODS_COLUMNS.filter(() => random() < 0.5)
      const user = userFields
        .filter(() => random() < 0.5)
        .map((name): ThemeColumn => ({ label: name, name, width: '20', valueType: pick(['amount', 'money'] as const) }))
      const columns = [...catalogue, ...user]
      const isMoney = moneyKeyTest(columns)
      const keys = [
        ...ORDERS_GOODS_COLUMNS.map((c) => c.name),
        'last_bid_price',
        'cost_money',
        ...user.map((c) => c.name),
      ].filter(isMoney)
      const original: OrdersLine = { goods_name: '货', goods_cnt: 1 }
      for (const key of keys) original[key] = cents()
      let line = original
      for (let cycle = 0; cycle < 20; cycle++) line = resultLines([lineFromCents(line, columns)], columns)[0]
      expect(line).toEqual(original)
    }
  })
})
