import { beforeAll, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { createPinia } from 'pinia'
import { ref } from 'vue'
import { buildTemplate, EXCEL_TEMPLATES } from '@/excelTemplates/buildTemplates'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { sheetFile } from '@/test/sheetFile'
import { installUni } from '@/uni'
import { runImport } from '../PvImportModal/runImport'
import type { ImportStep, MappedRow } from '../PvImportModal/types'
import PvOrdersGoodsTable from './index.vue'
import { LINE_IMPORT_OPTIONS } from './lineImport'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

const HEADERS = ['商品编号', '商品名称', '规格型号', '单位', '数量', '原价', '折扣', '单价', '总金额', '备注']

const linesFile = (rows: unknown[][]) => sheetFile(HEADERS, rows, 'lines.xlsx')

async function importOf(file: File) {
  const steps: ImportStep[] = []
  let rows: MappedRow[] | undefined
  await runImport(file, LINE_IMPORT_OPTIONS, steps, (mapped) => (rows = mapped))
  return { rows, failure: steps.find((step) => step.status === 'error')?.content }
}

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = fakeGateway({}).adapter
})

describe('the line import descriptor', () => {
  it.each([
    {
      what: 'no original price takes the price; an empty rate is 100; the total is quantity × price',
      row: ['', '散装糖', '', '斤', 3, '', '', 5, '', ''],
      line: { goods_name: '散装糖', goods_cnt: 3, goods_ori_price: 5, goods_rate: 100, goods_price: 5, total_money: 15 },
    },
    {
      what: 'given figures are kept; a numeric code stays text',
      row: [6901234567890, '可乐', '500ml', '瓶', 2.5, 4, 90, 3.6, 9, '促销'],
      line: {
        goods_no: '6901234567890',
        goods_spec: '500ml',
        goods_ori_price: 4,
        goods_rate: 90,
        total_money: 9,
        remark: '促销',
      },
    },
    {
      what: 'numeric text is read as a number',
      row: ['', '雪碧', '', '瓶', '1.005', '', '', '2.2', '', ''],
      line: { goods_cnt: 1.005, goods_price: 2.2, total_money: 2.211 },
    },
  ])('$what', async ({ row, line }) => {
    const { rows, failure } = await importOf(linesFile([row]))
    expect(failure).toBeUndefined()
    expect(rows?.[0]).toMatchObject(line)
  })

  it.each([
    { row: ['', '', '', '瓶', 1, '', '', 2, '', ''], message: '商品名称不能为空（子规格行之前必须存在商品行）' },
    { row: ['', '可乐', '', '瓶', '', '', '', 2, '', ''], message: '[数量]：数量必填' },
    { row: ['', '可乐', '', '瓶', 1, '', '', '', '', ''], message: '[单价]：单价必填' },
    { row: ['', '可乐', '', '', 1, '', '', 2, '', ''], message: '单位不能为空' },
  ])('refuses $message with the sheet row', async ({ row, message }) => {
    const { rows, failure } = await importOf(linesFile([row]))
    expect(rows).toBeUndefined()
    expect(failure).toContain('数据校验错误：第【3】行，')
    expect(failure).toContain(message)
  })

  it('accepts the CSV files it names', async () => {
    const csv = new File(['注意\n' + HEADERS.join(',') + '\n,可乐,,瓶,2,,,3,,'], 'lines.csv')
    const { rows, failure } = await importOf(csv)
    expect(failure).toBeUndefined()
    expect(rows?.[0]).toMatchObject({ goods_name: '可乐', total_money: 6 })
  })

  it('reads the offered template as one sample line at price 114', async () => {
    const template = EXCEL_TEMPLATES.find((entry) => entry.fileName === LINE_IMPORT_OPTIONS.templateUrl!.split('/').pop())!
    const { rows } = await importOf(new File([buildTemplate(template) as BlobPart], template.fileName))
    expect(rows).toEqual([expect.objectContaining({ goods_name: '示例商品（导入时请删除）', goods_rate: 95, goods_price: 114 })])
  })
})

describe('导入商品 in the line table', () => {
  it('adds every imported row as a free-text line after the existing ones, with a blank line last', async () => {
    const wrapper = mount(PvOrdersGoodsTable, {
      global: { plugins: [ArcoVue, createPinia()], provide: { 'theme-table-columns': ref([]) } },
      attachTo: document.body,
    })
    const table = wrapper.vm as unknown as InstanceType<typeof PvOrdersGoodsTable>
    await table.initData([{ goods_id: 'g1', goods_name: '矿泉水', goods_cnt: 1, goods_price: 1000, total_money: 1000 }], true)
    await wrapper
      .findAll('button')
      .find((button) => button.text() === '导入商品')!
      .trigger('click')
    await flushPromises()
    expect(document.body.textContent).toContain('3、最多允许导入500条，超过500条请拆分订单;')

    const input = document.querySelector<HTMLInputElement>('.arco-modal input[type=file]')!
    const file = linesFile([
      ['', '散装糖', '', '斤', 3, '', '', 5, '', ''],
      ['A1', '赠送袋', '', '个', 2, 1, 0, 0, '', '赠品'],
    ])
    Object.defineProperty(input, 'files', { value: [file] })
    input.dispatchEvent(new Event('change'))
    await vi.waitFor(() => expect(document.body.textContent).toContain('执行数据导入, 完成'))

    expect(table.getListData().map((line) => [line.goods_id, line.goods_name, line.goods_cnt, line.total_money])).toEqual([
      ['g1', '矿泉水', 1, 10],
      ['', '散装糖', 3, 15],
      ['', '赠送袋', 2, 0],
    ])
    expect(table.getResultData()[1]).toMatchObject({ goods_ori_price: 500, goods_price: 500, total_money: 1500 })
    expect(table.getResultData().filter((line) => 'sheet_row' in line)).toEqual([])
    wrapper.unmount()
  })
})
