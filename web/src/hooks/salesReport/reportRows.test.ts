import { describe, expect, it } from 'vitest'
import { overviewRow, rankedCells, rankedSheet, sortRows, targetReportRoute, targetRow } from './reportRows'

const FILTER = { keyword: 'k', startDay: 100, endDay: 200 }
const NOW = 1_700_000_000_000

describe('overview rows', () => {
  it.each([
    ['customer by its own id', 'store', { _id: 's1', biz_id: 's9', biz_name: '甲' }, 's1', '甲', '/sales/report/storeReport/s1'],
    ['customer without _id by biz_id', 'store', { biz_id: 's9', biz_name: '甲' }, 's9', '甲', '/sales/report/storeReport/s9'],
    ['goods', 'goods', { _id: 'g1', goods_name: '苹果' }, 'g1', '苹果', '/sales/report/goodsReport/g1'],
    [
      'category without _id',
      'category',
      { category_id: 'c1', category_name: '水果' },
      'c1',
      '水果',
      '/sales/report/goodsReport/c1',
    ],
    ['goods without category', 'category', { _id: 'none' }, 'none', '其他', '/sales/report/goodsReport/none'],
    ['brand', 'brand', { _id: 'b1', brand_name: '牌' }, 'b1', '牌', '/sales/report/goodsReport/b1'],
    ['member', 'member', { _id: 'm1', name: '张三' }, 'm1', '张三', '/sales/report/memberReport/m1'],
    ['creator who left', 'member', {}, undefined, '其他', '/sales/report/memberReport/creator'],
  ] as const)('%s', (_, type, raw, id, name, path) => {
    const row = overviewRow(raw)
    expect(row).toMatchObject({ _id: id, name })
    expect(targetReportRoute(type, row, FILTER, NOW)).toEqual({
      path,
      query: { type, startDay: 100, endDay: 200, title: name, t: NOW },
    })
  })

  it('prefers the customer name over the others, and an empty name counts as none', () => {
    expect(overviewRow({ biz_name: '', goods_name: '苹果', category_name: '水果' }).name).toBe('苹果')
  })
})

describe('target rows', () => {
  it.each([
    ['goods', { biz_name: '甲', name: '乙' }, '乙'],
    ['goods', { store_name: '丙', date: '2026-03-01' }, '丙'],
    ['goods', { date: '2026-03-01' }, '2026-03-01'],
    ['store', { goods_name: '苹果', biz_name: '甲' }, '苹果'],
    ['store', { date: '2026-03-01' }, '2026-03-01'],
    ['member', { biz_name: '甲' }, '甲'],
    ['store', { biz_name: '甲' }, '其他'],
    ['member', {}, '其他'],
  ] as const)('%s report names %j', (screen, raw, name) => {
    expect(targetRow(screen, raw).name).toBe(name)
  })
})

describe('ranked cells', () => {
  it('shows the figures, and "-" where the cloud kept the cost back', () => {
    const shown = { total_count: 3, total_amount: 123456, total_rate: 12.5 }
    expect(rankedCells({ ...shown, total_cost_amount: 100000, total_profit_amount: 23456, total_profit_rate: 19 })).toEqual({
      count: 'x3',
      amount: '1234.56',
      rate: '12.50%',
      cost: '1000.00',
      profit: '234.56',
      margin: '19.00%',
    })
    expect(rankedCells(shown)).toMatchObject({ cost: '-', profit: '-', margin: '-' })
    // A cost of zero is a figure, not a hidden one.
    expect(rankedCells({ total_cost_amount: 0, total_profit_rate: 0 })).toMatchObject({ cost: '0.00', margin: '0.00%' })
  })

  it('exports the rows in their shown order under the table headers', () => {
    const rows = [overviewRow({ _id: 'a', biz_name: '甲', total_amount: 100, total_count: 1 }), overviewRow({ _id: 'b' })]
    expect(rankedSheet(rows)).toEqual([
      ['序号', '名称', '销售数量', '销售金额', '销售占比', '成本金额', '毛利额', '毛利率'],
      [1, '甲', 'x1', '1.00', '0.00%', '-', '-', '-'],
      [2, '其他', 'x0', '0.00', '0.00%', '-', '-', '-'],
    ])
  })
})

describe('sorting the loaded rows', () => {
  const rows = [
    { _id: 'a', total_amount: 300, total_rate: 10 },
    { _id: 'b', total_amount: 100.5, total_rate: 10 },
    { _id: 'c', total_amount: 2000, total_rate: 80 },
  ]
  const ids = (sorted: { _id?: string }[]) => sorted.map((row) => row._id)

  it.each([
    ['total_amount', 'ascend', ['b', 'a', 'c']],
    ['total_amount', 'descend', ['c', 'a', 'b']],
    // Equal shares keep the cloud's ranking.
    ['total_rate', 'ascend', ['a', 'b', 'c']],
    ['total_rate', '', ['a', 'b', 'c']],
    // Absent figures (cost kept back) change nothing.
    ['total_cost_amount', 'descend', ['a', 'b', 'c']],
  ] as const)('%s %s', (field, direction, expected) => {
    expect(ids(sortRows(rows, field, direction))).toEqual(expected)
    expect(ids(rows)).toEqual(['a', 'b', 'c'])
  })
})
