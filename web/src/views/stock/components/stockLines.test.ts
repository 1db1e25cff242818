import { describe, expect, it } from 'vitest'
import {
  blankStockLine,
  countSummary,
  linesFromCents,
  linesToCents,
  pickedStockLine,
  settleCountLine,
  settleTransferLine,
  transferSummary,
  type StockMoveLine,
} from './stockLines'

const line = (fields: Partial<StockMoveLine>): StockMoveLine => ({ ...blankStockLine(), goods_id: 'g1', ...fields })

describe('count lines', () => {
  it.each([
    { what: 'a shortfall', stock: 10, actual: 7, price: 2.5, cnt: -3, money: -7.5 },
    { what: 'a surplus', stock: 4, actual: 6.5, price: 2, cnt: 2.5, money: 5 },
    { what: 'counted as booked', stock: 3, actual: 3, price: 9, cnt: 0, money: 0 },
    { what: 'a thousandth short keeps 3 decimals', stock: 10.004, actual: 10, price: 100, cnt: -0.004, money: -0.4 },
  ])('$what', ({ stock, actual, price, cnt, money }) => {
    const settled = settleCountLine(line({ stock_cnt: stock, actual_cnt: actual, goods_price: price }))
    expect(settled.goods_cnt).toBe(cnt)
    expect(settled.total_money).toBe(money)
  })

  it('sums surpluses and shortfalls apart, and leaves even lines and the blank row out', () => {
    const lines = [
      settleCountLine(line({ stock_cnt: 10, actual_cnt: 7, goods_price: 1.5 })),
      settleCountLine(line({ stock_cnt: 1, actual_cnt: 3, goods_price: 2 })),
      settleCountLine(line({ stock_cnt: 5, actual_cnt: 5, goods_price: 2 })),
      settleCountLine(line({ stock_cnt: 10.004, actual_cnt: 10, goods_price: 1 })),
      blankStockLine(),
    ]
    expect(countSummary(lines)).toEqual({ overageMoney: 4, overageCount: 2, shortageMoney: -4.504, shortageCount: 3.004 })
  })
})

describe('transfer lines', () => {
  it('prices each line and totals the named ones', () => {
    const lines = [
      settleTransferLine(line({ goods_cnt: 3, goods_price: 0.333 })),
      settleTransferLine(line({ goods_cnt: 0.1, goods_price: 0.2 })),
      { ...blankStockLine(), goods_cnt: 5, total_money: 5 },
    ]
    expect(lines.slice(0, 2).map((l) => l.total_money)).toEqual([0.999, 0.02])
    expect(transferSummary(lines)).toEqual({ totalMoney: 1.019, totalCount: 3.1 })
  })

  it('converts prices between cents and yuan both ways and drops the blank row', () => {
    const read = linesFromCents([line({ goods_price: 1234, total_money: 2468 })])
    expect(read[0]).toMatchObject({ goods_price: 12.34, total_money: 24.68 })
    expect(linesToCents([...read, blankStockLine()])).toEqual([line({ goods_price: 1234, total_money: 2468 })])
  })
})

describe('picked goods', () => {
  const picked = {
    _id: 'g1',
    sku_id: 's1',
    name: '可乐',
    code: 'C1',
    img: '',
    spec: '',
    unit: '箱',
    scale: 12,
    unit_list: [
      { unit: '瓶', scale: 1 },
      { unit: '箱', scale: 12 },
    ],
    goods_num: 2,
    main_price: 3600,
    goods_price: 36,
    stock_num: 30,
  }

  it.each([
    { what: 'at the goods cost', cost: 3000, price: 2.5 },
    { what: 'without a cost, at the picked price per bottle', cost: 0, price: 3 },
  ])('become base units $what', ({ cost, price }) => {
    expect(pickedStockLine({ ...picked, cost_price: cost })).toMatchObject({
      goods_unit: '瓶',
      goods_cnt: 24,
      stock_cnt: 30,
      goods_price: price,
    })
  })
})
