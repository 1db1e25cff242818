import { describe, expect, it } from 'vitest'
import { goodsGroupChecks, parseUnit, type GoodsRow } from './goodsRows'

/** The goods checks over every row, as an import runs them; the first failure. */
function checkGoodsGroups(rows: GoodsRow[]): string | undefined {
  const checks = goodsGroupChecks()
  for (const row of rows) {
    const failure = checks.opening(row) ?? checks.unit(row)
    if (failure) return failure
  }
  return checks.finish()
}

describe('parseUnit', () => {
  it.each([
    ['瓶', { name: '瓶', ratio: 1, base: '' }],
    ['箱(=12瓶)', { name: '箱', ratio: 12, base: '瓶' }],
    ['箱（=12瓶）', { name: '箱', ratio: 12, base: '瓶' }],
    ['箱(=12瓶）', { name: '箱', ratio: 12, base: '瓶' }],
    ['半箱 (= 0.5 箱)', { name: '半箱', ratio: 0.5, base: '箱' }],
    ['盒(大)', { name: '盒(大)', ratio: 1, base: '' }],
    ['盒(大)(=6个)', { name: '盒(大)', ratio: 6, base: '个' }],
  ])('reads %s', (text, unit) => {
    expect(parseUnit(text)).toEqual(unit)
  })

  it.each(['', '箱(=0瓶)', '箱(=-1瓶)', '箱(=12瓶', '(=12瓶)', '箱(=瓶)', '箱(=12)', '箱(=12瓶)x'])('refuses %j', (text) => {
    expect(parseUnit(text)).toBeNull()
  })
})

const rows = (...cells: [string, string, string][]): GoodsRow[] =>
  cells.map(([name, spec, unit], index) => ({ row: index + 3, name, spec, unit }))

describe('checkGoodsGroups', () => {
  it('accepts goods with further units and 规格型号 models', () => {
    expect(
      checkGoodsGroups(
        rows(
          ['可乐', '', '瓶'],
          ['', '', '箱（=12瓶）'],
          ['T恤', '中号', '件'],
          ['', '中号', '箱(=20件)'],
          ['', '大号', '件'],
          ['雪碧', '', '瓶'],
        ),
      ),
    ).toBeUndefined()
  })

  it.each([
    ['a first row without a name', rows(['', '', '瓶']), '第【3】行，商品名称不能为空（子规格行之前必须存在商品行）'],
    [
      'a row without a unit',
      rows(['可乐', '', '瓶'], ['', '', ' ']),
      '第【4】行，单位不能为空（每个单位行都需单独填写，多单位请写为：箱(=12瓶)）',
    ],
    [
      'a zero count',
      rows(['可乐', '', '瓶'], ['', '', '箱(=0瓶)']),
      '第【4】行，单位【箱(=0瓶)】格式错误（应为：单位名(=换算数量基础单位)，例如：箱(=12瓶)）',
    ],
    [
      'a box on the goods row',
      rows(['可乐', '', '箱（=12瓶）']),
      '第【3】行，该行是商品基础单位行，单位只能填【瓶】（其他单位请填在后续行，写法：箱(=12瓶)）',
    ],
    [
      'a repeated spec and unit',
      rows(['T恤', '中号', '件'], ['', '大号', '件'], ['', '中号', '件']),
      '第【5】行，规格型号【中号】+ 单位【件】重复（第【3】行已存在）',
    ],
    [
      'a missing spec found when the next goods starts',
      rows(['T恤', '中号', '件'], ['', '', '箱(=20件)'], ['', '大号', '件'], ['雪碧', '', '瓶'], ['', '', '']),
      '第【4】行，规格型号不能为空（多规格商品的每个单位行都需单独填写规格型号）',
    ],
    [
      'a missing spec found after the last row',
      rows(['T恤', '', '件'], ['', '大号', '件'], ['', '中号', '件']),
      '第【3】行，规格型号不能为空',
    ],
  ])('refuses %s', (_, input, message) => {
    expect(checkGoodsGroups(input)).toContain(message)
  })

  it('keeps a goods’ spec-and-unit pairs to that goods', () => {
    expect(checkGoodsGroups(rows(['可乐', '', '瓶'], ['雪碧', '', '瓶']))).toBeUndefined()
  })
})
