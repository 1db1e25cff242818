import { describe, expect, it } from 'vitest'
import { allRowKeys, buildPermTree, toggleRows } from './permTree'

const tree = buildPermTree()
const row = (label: string) => tree.flatMap((module) => module.children ?? []).find((menu) => menu.label === label)!
const SUPPLIER = ['supplier-query', 'supplier-create', 'supplier-delete']

describe('permission tree', () => {
  it('holds the eight modules and their forty menus in catalogue order', () => {
    expect(tree.map((module) => module.label)).toEqual(['销售', '物流', '商品', '进货', '库存', '客户', '财务', '功能'])
    expect(tree.flatMap((module) => module.children ?? [])).toHaveLength(40)
    expect(tree.find((module) => module.key === 'function')!.children).toEqual([
      {
        key: 'm-xcode-index',
        label: '功能管理',
        options: [
          { label: '商码追踪', value: 'xcode-query' },
          { label: '批量改价', value: 'goods-batch-priceset' },
        ],
      },
    ])
  })

  it('skips menus the catalogue does not define and codes it does not name', () => {
    const keys = allRowKeys(tree)
    for (const missing of ['m-sales-orders-list', 'm-goods-edit', 'm-purchase-orders-list']) expect(keys).not.toContain(missing)
    expect(row('统计报表').options.map((option) => option.value)).toEqual(['supplier-bill'])
    const offered = tree.flatMap((module) => module.children ?? []).flatMap((menu) => menu.options.map((o) => o.value))
    for (const unoffered of ['sales-refund-share', 'stock-invetak-approve', 'stock-transfer-approve', 'store-report'])
      expect(offered).not.toContain(unoffered)
  })

  it('offers each code of a menu once, in code order', () => {
    expect(row('核销单').options.map((option) => option.label)).toEqual(['查询', '新增', '审核', '作废', '导出', '打印'])
    expect(row('核销单').options.filter((option) => option.value === 'chargeoff-orders-query')).toHaveLength(1)
  })
})

describe('row toggling', () => {
  const every = allRowKeys(tree)
  const everyCode = tree.flatMap((module) => module.children ?? []).flatMap((menu) => menu.options.map((o) => o.value))

  it.each([
    ['checking a menu row adds all its codes', ['stock-query'], [], ['m-supplier-list'], ['stock-query', ...SUPPLIER]],
    ['checking it again adds none twice', ['supplier-query'], [], ['m-supplier-list'], SUPPLIER],
    [
      'unchecking it removes them, also those ticked one by one',
      ['supplier-delete', 'stock-query', 'supplier-query'],
      ['m-supplier-list'],
      [],
      ['stock-query'],
    ],
    ['a module row adds nothing', ['stock-query'], [], ['purchase'], ['stock-query']],
    ['a module row removes nothing', SUPPLIER, ['purchase'], [], SUPPLIER],
    ['check-all adds every offered code', [], [], every, everyCode],
    ['unchecking all leaves an empty list', everyCode, every, [], []],
    ['nothing checked keeps an empty list', [], [], [], []],
  ])('%s', (_case, permissions, before, after, expected) => {
    expect(toggleRows(tree, permissions, before, after)).toEqual(expected)
  })
})
