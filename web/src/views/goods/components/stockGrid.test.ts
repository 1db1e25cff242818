import { describe, expect, it } from 'vitest'
import type { InitialStockRow } from '@/api/goods/types'
import { batchSetStock, leaveAmount, leaveQuantityOrCost, newStockRows } from './stockGrid'

const row = (stock_num: number | '', cost_price: number | '', cost_amount: number | ''): InitialStockRow => ({
  warehouse_id: 'w1',
  unit: '件',
  stock_num,
  cost_price,
  cost_amount,
})

describe('opening-stock grid', () => {
  it.each([
    ['quantity 3 at 2.5', leaveQuantityOrCost, row(3, 2.5, 0), [3, 2.5, 7.5]],
    ['an empty quantity', leaveQuantityOrCost, row('', 1.23456, 9), [0, 1.235, 0]],
    ['a total of 10 for 4', leaveAmount, row(4, 0, 10), [4, 2.5, 10]],
    ['a total of 10 for 3', leaveAmount, row(3, 0, 10), [3, 3.333, 10]],
    ['a total for quantity 0 keeps the unit cost', leaveAmount, row(0, 1.5, 10), [0, 1.5, 10]],
    ['a total for an empty quantity', leaveAmount, row('', '', 7), ['', '', 7]],
  ])('%s', (_case, leave, before, [stock, cost, amount]) => {
    const after = leave(before)
    expect([after.stock_num, after.cost_price, after.cost_amount]).toEqual([stock, cost, amount])
  })

  it('sets a column in every row and applies its rule', () => {
    const rows = batchSetStock([row(2, 1, 2), row(0, 1, 0)], 'cost_amount', 8)
    expect(rows.map((r) => [r.cost_price, r.cost_amount])).toEqual([
      [4, 8],
      [1, 8],
    ])
    expect(batchSetStock(rows, 'stock_num', 2).map((r) => r.cost_amount)).toEqual([8, 2])
  })

  it('makes a row per combination, or a single zero row without properties', () => {
    expect(newStockRows('w1', '件', [])).toEqual([row(0, 0, 0)])
    const rows = newStockRows('w1', '件', [
      { name: '颜色', code: '', values: ['红', '黄'] },
      { name: '空', code: '', values: [] },
    ])
    expect(rows.map((r) => [r.name, r.skus, r.stock_num])).toEqual([
      ['红', ['红'], ''],
      ['黄', ['黄'], ''],
    ])
  })
})
