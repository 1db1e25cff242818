import { describe, expect, it } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { overviewRow } from '@/hooks/salesReport/reportRows'
import RankedTable from './RankedTable.vue'

const rows = [
  overviewRow({ _id: 'a', biz_name: '甲', total_amount: 300 }),
  overviewRow({ _id: 'b', biz_name: '乙', total_amount: 100 }),
  overviewRow({ _id: 'c', biz_name: '丙', total_amount: 200 }),
]

describe('the ranked table', () => {
  it('sorts the loaded rows by a column, and what it exports follows the order shown', async () => {
    const table = mount(RankedTable, { props: { rows }, global: { plugins: [ArcoVue, ArcoVueIcon] }, attachTo: document.body })
    const names = () =>
      table
        .findAll('.arco-table-tr .arco-link')
        .filter((_, i) => i % 2 === 0)
        .map((link) => link.text())
    const exported = () => (table.vm as unknown as { shownRows: () => { name: string }[] }).shownRows().map((row) => row.name)
    expect(names()).toEqual(['甲', '乙', '丙'])

    const sortByAmount = async () => {
      const header = table.findAll('.arco-table-th').find((th) => th.text() === '销售金额')!
      await header.find('.arco-table-cell-with-sorter').trigger('click')
      await flushPromises()
    }
    await sortByAmount()
    expect(names()).toEqual(['乙', '丙', '甲'])
    expect(exported()).toEqual(['乙', '丙', '甲'])

    await sortByAmount()
    expect(exported()).toEqual(['甲', '丙', '乙'])
    expect(names()).toEqual(exported())

    await table.find('.arco-table-td .arco-link').trigger('click')
    expect(table.emitted('open')![0]).toEqual([rows[0]])
    table.unmount()
  })
})
