import { describe, expect, it } from 'vitest'
import { newSkuData, type GoodsSpec, type SkuData } from '@/api/goods/types'
import { yuanToCents } from '@/utils/money'
import { customUnitEntries, entriesOfUnits, restSku, trimToLimit, validateSkus } from './skuEntries'

const colourSize: GoodsSpec[] = [
  { name: '颜色', code: 'color', values: ['红', '黄'] },
  { name: '尺码', code: 'dimension', values: ['S', 'M', 'L'] },
]
const priced = (unit: string, name: string, price: number | '', extra: Partial<SkuData> = {}): SkuData => ({
  ...newSkuData(unit),
  name,
  price,
  ...extra,
})

describe('restSku', () => {
  it('names every combination, earlier properties slowest, with zsort in order', () => {
    const entries = restSku([], '件', colourSize, true)
    expect(entries.map((entry) => [entry.name, entry.zsort, entry.price])).toEqual([
      ['红/S', 0, ''],
      ['红/M', 1, ''],
      ['红/L', 2, ''],
      ['黄/S', 3, ''],
      ['黄/M', 4, ''],
      ['黄/L', 5, ''],
    ])
    expect(entries[4].skus).toEqual(['黄', 'M'])
  })

  it('keeps the prices and ids of base entries whose name survives and drops further units', () => {
    const before = [priced('件', '红/S', 5, { sku_id: 'k1' }), priced('件', '黄/S', 6), priced('箱', '红/S', 60, { scale: 10 })]
    const renamed: GoodsSpec[] = [colourSize[0], { ...colourSize[1], values: ['S', 'XL'] }]
    renamed[0] = { ...renamed[0], values: ['红', '蓝'] }
    const entries = restSku(before, '件', renamed, true)
    expect(entries.map((entry) => [entry.name, entry.unit, entry.price, entry.sku_id])).toEqual([
      ['红/S', '件', 5, 'k1'],
      ['红/XL', '件', '', undefined],
      ['蓝/S', '件', '', undefined],
      ['蓝/XL', '件', '', undefined],
    ])
  })

  it.each([
    ['per-variant pricing off', colourSize, false],
    ['no properties', [], true],
    ['properties without values', [{ name: '颜色', code: '', values: [] }], true],
  ])('gives one zero-priced base entry with %s', (_case, properties, diff) => {
    expect(restSku([priced('件', '红/S', 5)], '件', properties as GoodsSpec[], diff)).toEqual([newSkuData('件')])
  })
})

describe('further-unit prices', () => {
  it('copies each base entry without ids at the price × scale: 箱 of 12 at 2.5 is 30 yuan, 3000 fen', () => {
    const base = [priced('瓶', '', 2.5, { _id: 'a', sku_id: 'a', market_price: 0.3333, bid_price: '' })]
    const [box] = customUnitEntries(base, '瓶', { unit: '箱', scale: 12 })
    expect(box).toEqual({ ...newSkuData('箱'), scale: 12, price: 30, market_price: 4, bid_price: '' })
    expect(yuanToCents(box.price)).toBe(3000)
  })

  it('keeps the entries of listed units, base first, at their scales', () => {
    const entries = [priced('箱', '', 30), priced('瓶', '', 2.5), priced('盒', '', 9)]
    const kept = entriesOfUnits(entries, [
      { unit: '瓶', scale: 1 },
      { unit: '箱', scale: 24 },
    ])
    expect(kept.map((entry) => [entry.unit, entry.scale])).toEqual([
      ['瓶', 1],
      ['箱', 24],
    ])
  })
})

describe('validate', () => {
  const units = [
    { unit: '件', scale: 1 },
    { unit: '箱', scale: 10 },
  ]
  it.each([
    ['all priced', [priced('件', '', 0), priced('箱', '', 1)], '', {}],
    [
      'an empty and a negative wholesale price',
      [priced('件', 'a', 1), priced('件', 'b', ''), priced('箱', 'a', -1)],
      '商品单位价格条目有错误(批发价必填)，请检查',
      { 件: [1], 箱: [0] },
    ],
    [
      '101 entries of one unit',
      Array.from({ length: 101 }, (_, i) => priced('件', String(i), '')),
      '商品单位价格条目最多允许100条，请适当移除',
      {},
    ],
  ])('%s', (_case, entries, error, errRows) => {
    expect(validateSkus(entries, units)).toEqual({ error, errRows })
  })

  it('clears entries past the limit, unit by unit', () => {
    const entries = [...Array.from({ length: 101 }, (_, i) => priced('件', String(i), 1)), priced('箱', '0', 1)]
    const trimmed = trimToLimit(entries)
    expect(trimmed.filter((entry) => entry.unit === '件').at(-1)?.name).toBe('99')
    expect(trimmed.at(-1)?.unit).toBe('箱')
  })
})
