import { bench, describe } from 'vitest'
import { getDefaultTableColumns, INDUSTRY_THEME_COLUMNS } from '@/api/enums/ordersColumns'
import { rowFormula, type CloudFormula } from './rowFormula'

const formulaColumns = (columns: readonly { valueFunc?: string }[]) => columns.filter((c) => c.valueFunc) as any[]
const sales = formulaColumns(getDefaultTableColumns('sales'))
const [fabric, fresh] = INDUSTRY_THEME_COLUMNS.map((group) => formulaColumns(group.columns))
// Every column measured here is computed on the client.
const noCloud: CloudFormula = () => Promise.reject(new Error('no cloud in the benchmark'))

describe('one line', () => {
  bench('sales columns', async () => {
    await rowFormula.getRowData({ goods_cnt: 3, goods_ori_price: 10, goods_price: 8.5 }, sales, noCloud)
  })
  bench('fabric columns', async () => {
    await rowFormula.getRowData({ goods_cnt: 0, goods_cnt_items: [45.72, 45.72], goods_price: 3 }, fabric, noCloud)
  })
  bench('fresh-produce columns', async () => {
    await rowFormula.getRowData({ weight: 10, frame_weight: 2.5, net_weight: 0 }, fresh, noCloud)
  })
})
