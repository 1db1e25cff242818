import { describe, expect, it } from 'vitest'
import { CHART_OF_ACCOUNTS, chartTree, importRows, IMPORT_CODES, type ChartNode } from './chartOfAccounts'

const flatten = (nodes: ChartNode[]): ChartNode[] => nodes.flatMap((node) => [node, ...flatten(node.children ?? [])])

describe('the built-in chart of subjects', () => {
  it('holds 93 rows by category, with the directions of each', () => {
    const count = (category: string) => CHART_OF_ACCOUNTS.filter((row) => row.category === category).length
    expect(CHART_OF_ACCOUNTS).toHaveLength(93)
    expect(['资产类', '负债类', '所有者权益', '成本', '损益类'].map(count)).toEqual([19, 17, 8, 2, 47])
    const debitOf = (code: number) => CHART_OF_ACCOUNTS.find((row) => row.code === code)?.direction
    expect([1001, 1602, 2001, 6301, 6401, 6051900].map(debitOf)).toEqual([
      'debit',
      'credit',
      'credit',
      'credit',
      'debit',
      'credit',
    ])
  })

  it('offers 33 rows for the income and expense heads', () => {
    const tree = chartTree(IMPORT_CODES)
    expect(tree.map((node) => [node.code, node.children?.length ?? 0])).toEqual([
      [6301, 0],
      [6601, 13],
      [6602, 12],
      [6603, 4],
    ])
    expect(flatten(tree)).toHaveLength(33)
  })
})

describe('importing chosen rows', () => {
  const selling = flatten(chartTree([6601]))

  it.each([
    ['into a company without subjects: all 14, top level', [], 14],
    ['again: none, their codes are present', selling.map((row) => String(row.code)), 0],
    ['with a few present at any level', ['660101', '6601'], 12],
    ['nothing chosen', [], 0, []],
  ])('%s', (_name, present, count, chosen: ChartNode[] = selling) => {
    const datas = importRows(chosen, present)
    expect(datas).toHaveLength(count)
    datas.forEach((row) => expect(row).toMatchObject({ pid: '', state: 1, remark: '', code: expect.any(Number) }))
  })
})
