import { describe, expect, it, vi } from 'vitest'
import * as XLSX from 'xlsx'
import { buildTemplate, EXCEL_TEMPLATES } from '@/excelTemplates/buildTemplates'
import { sheetFile } from '@/test/sheetFile'
import { readSheet } from '@/utils/readSheet'
import type { ImportDescriptor } from './importRows'
import { runImport } from './runImport'
import type { ImportStep } from './types'

const LINE_HEADERS = ['商品编号', '商品名称', '规格型号', '单位', '数量', '原价', '折扣', '单价', '金额', '备注']

const lineDescriptor: ImportDescriptor = {
  商品编号: { name: 'goods_code', goodsLevel: true },
  商品名称: { name: 'goods_name', required: true, message: '商品名称不能为空', goodsLevel: true },
  规格型号: { name: 'spec_name' },
  单位: { name: 'unit_name', required: true, message: '单位不能为空' },
  数量: { name: 'goods_cnt', type: 'number' },
  原价: { name: 'original_price', type: 'number' },
  折扣: { name: 'discount_rate', type: 'number' },
  单价: { name: 'price', type: 'number', required: true, message: '单价必须为数字' },
  金额: { name: 'total_money', type: 'number' },
  备注: { name: 'remark' },
}

const goodsDescriptor: ImportDescriptor = {
  商品编号: { name: 'goods_code', goodsLevel: true },
  商品名称: { name: 'goods_name', required: true, goodsLevel: true },
  规格型号: { name: 'spec_name' },
  单位: { name: 'unit_name', required: true },
  批发价: { name: 'price', type: 'number', required: true, message: '批发价必须为数字' },
  零售价: { name: 'retail_price', type: 'number' },
  进货价: { name: 'bid_price', type: 'number' },
  条码: { name: 'barcode' },
  库存数量: { name: 'stock_count', type: 'number' },
  分类: { name: 'category_name', goodsLevel: true },
  品牌: { name: 'brand_name', goodsLevel: true },
  备注: { name: 'remark', goodsLevel: true },
  状态: { name: 'state', goodsLevel: true },
}

const storeDescriptor: ImportDescriptor = {
  客户编号: { name: 'code' },
  客户名称: { name: 'name', required: true, message: '客户名称不能为空' },
  联系人: { name: 'contact' },
  联系电话: { name: 'telephone' },
  联系地址: { name: 'address' },
  分类: { name: 'category_name' },
  售价等级: {
    name: 'sale_grade',
    formatter: (_h, value) => ['标准售价', '一级售价', '二级售价', '三级售价'].indexOf(String(value)),
  },
  信用额度: { name: 'credit_money', type: 'number' },
  关联业务员: { name: 'sale_man' },
  备注: { name: 'remark' },
  状态: { name: 'state', formatter: (_h, value) => (value === '停用' ? 0 : 1) },
}

async function importOf(file: File, descriptor: ImportDescriptor, fileExts?: string[]) {
  const steps: ImportStep[] = []
  const onUploadData = vi.fn()
  const ok = await runImport(file, { descriptor, fileExts }, steps, onUploadData)
  const failure = steps.find((step) => step.status === 'error')?.content
  return { ok, steps, failure, rows: onUploadData.mock.calls[0]?.[0] as Record<string, unknown>[] | undefined }
}

const line = (name: string, unit: string, price: unknown = 10): unknown[] => ['', name, '', unit, 1, '', '', price, '', '']

describe('the import steps', () => {
  it('runs every step and hands over the mapped rows', async () => {
    const result = await importOf(sheetFile(LINE_HEADERS, [line('可乐', '瓶'), line('雪碧', '瓶', '12.5')]), lineDescriptor)
    expect(result.ok).toBe(true)
    expect(result.steps.map((step) => step.content ?? step.message)).toEqual([
      '文件前置校验, 完成',
      '读取文件数据完成，共（2）条数据',
      '执行数据校验, 完成',
      '执行数据导入, 完成',
    ])
    expect(result.rows?.map((row) => [row.goods_name, row.unit_name, row.price])).toEqual([
      ['可乐', '瓶', 10],
      ['雪碧', '瓶', 12.5],
    ])
  })

  it.each([
    ['1.2 MB', 1.2 * 1024 * 1024, 'data.xlsx', '上传文件大小不能超过1MB!'],
    ['exactly 1 MiB', 1024 * 1024, 'data.xlsx', '上传文件大小不能超过1MB!'],
    ['a wrong extension', 10, 'data.txt', '请上传正确文件，支持 .xlsx, .xls,  .csv 格式'],
  ])('refuses %s before reading it', async (_, size, name, message) => {
    const result = await importOf(new File([new Uint8Array(size)], name), lineDescriptor)
    expect(result).toMatchObject({ ok: false, failure: message, rows: undefined })
    expect(result.steps).toHaveLength(1)
  })

  it('takes the CSV files the dialog names', async () => {
    const csv = new File([`注意事项\n${LINE_HEADERS.join(',')}\n,可乐,,瓶,1,,,10,,\n`], 'lines.csv')
    const result = await importOf(csv, lineDescriptor)
    expect(result.failure).toBeUndefined()
    expect(result.rows?.[0]).toMatchObject({ goods_name: '可乐', price: 10 })
  })

  it('refuses more than 1,000 data rows', async () => {
    const rows = Array.from({ length: 1001 }, (_, index) => line(`商品${index}`, '瓶'))
    expect((await importOf(sheetFile(LINE_HEADERS, rows), lineDescriptor)).failure).toBe('数据量超出限制（≤1000）, 请检查文件')
  })

  it('refuses a sheet without data rows', async () => {
    expect((await importOf(sheetFile(LINE_HEADERS, []), lineDescriptor)).failure).toBe('执行数据校验失败，未读取到数据')
  })
})

describe('row checks', () => {
  it('names the sheet’s own row after skipped blank rows, in its failures and in the rows it hands over', async () => {
    const rows = [line('可乐', '瓶'), [], [], line('雪碧', '瓶', 'abc')]
    expect((await importOf(sheetFile(LINE_HEADERS, rows), lineDescriptor)).failure).toBe(
      '数据校验错误：第【6】行，[单价]：单价必须为数字',
    )
    const customers = await importOf(sheetFile(['客户名称'], [['甲'], [], ['乙'], ['', ''], ['丙']]), storeDescriptor)
    expect(customers.rows?.map((row) => [row.name, row.sheet_row])).toEqual([
      ['甲', 3],
      ['乙', 5],
      ['丙', 7],
    ])
  })

  it('joins every failure of a row', async () => {
    const storeHeaders = ['客户名称', '信用额度']
    expect((await importOf(sheetFile(storeHeaders, [['', 'x']]), storeDescriptor)).failure).toBe(
      '数据校验错误：第【3】行，[客户名称]：客户名称不能为空; [信用额度]：信用额度 is not a number',
    )
  })

  it.each([
    ['a first row with only a unit', [line('', '瓶')], '数据校验错误：第【3】行，商品名称不能为空（子规格行之前必须存在商品行）'],
    ['a zero conversion', [line('可乐', '瓶'), line('', '箱(=0瓶)')], '第【4】行，单位【箱(=0瓶)】格式错误'],
    ['a box on the goods row', [line('可乐', '箱（=12瓶）')], '第【3】行，该行是商品基础单位行，单位只能填【瓶】'],
  ])('checks goods groups: %s', async (_, rows, message) => {
    expect((await importOf(sheetFile(LINE_HEADERS, rows), lineDescriptor)).failure).toContain(message)
  })

  it('checks further rows without the goods-level columns', async () => {
    const result = await importOf(sheetFile(LINE_HEADERS, [line('可乐', '瓶'), line('', '箱（=12瓶）', 120)]), lineDescriptor)
    expect(result.failure).toBeUndefined()
    expect(result.rows?.[1]).toMatchObject({ unit_name: '箱（=12瓶）', price: 120 })
  })

  it('checks a customer import by its descriptor alone', async () => {
    const headers = ['客户名称', '单位', '状态']
    const result = await importOf(sheetFile(headers, [['甲', '', '停用']]), storeDescriptor)
    expect(result.failure).toBeUndefined()
    expect(result.rows).toEqual([{ name: '甲', state: 0, sheet_row: 3 }])
  })

  it('keeps a numeric barcode as its plain text', async () => {
    const result = await importOf(
      sheetFile(['商品名称', '单位', '批发价', '条码'], [['可乐', '瓶', 5, 6901234567890]]),
      goodsDescriptor,
    )
    expect(result.rows?.[0].barcode).toBe('6901234567890')
  })

  it('lets no header reach a prototype', async () => {
    const headers = ['客户名称', '__proto__', 'constructor', 'toString']
    const result = await importOf(sheetFile(headers, [['甲', '{"polluted":1}', 'x', 'y']]), storeDescriptor)
    expect(result.rows).toEqual([{ name: '甲', sheet_row: 3 }])
    expect(({} as Record<string, unknown>).polluted).toBeUndefined()
    const sheet = await readSheet(sheetFile(headers, [['甲', 'p', 'x', 'y']]))
    expect(Object.getPrototypeOf(sheet.data[0])).toBeNull()
    expect(sheet.data[0]['__proto__']).toBe('p')
  })
})

describe('the offered templates', () => {
  const descriptors: Record<string, ImportDescriptor> = {
    'orders-goods-template.xlsx': lineDescriptor,
    'goods-template.xlsx': goodsDescriptor,
    'store-template.xlsx': storeDescriptor,
  }

  it.each(EXCEL_TEMPLATES.map((template) => [template.fileName, template] as const))(
    '%s reads back through its descriptor',
    async (fileName, template) => {
      const file = new File([buildTemplate(template) as BlobPart], fileName)
      const sheet = await readSheet(file)
      expect(sheet.headers).toEqual(template.headers)
      const result = await importOf(file, descriptors[fileName])
      expect(result.failure).toBeUndefined()
      expect(result.rows).toHaveLength(template.rows.length)
    },
  )

  it('samples a line at the price its formula gives', async () => {
    const template = EXCEL_TEMPLATES.find((entry) => entry.fileName === 'orders-goods-template.xlsx')!
    const result = await importOf(new File([buildTemplate(template) as BlobPart], 'x.xlsx'), lineDescriptor)
    expect(result.rows?.[0]).toMatchObject({
      goods_name: '示例商品（导入时请删除）',
      original_price: 120,
      discount_rate: 95,
      price: 114,
    })
  })

  it('notes the header cells', () => {
    const template = EXCEL_TEMPLATES.find((entry) => entry.fileName === 'store-template.xlsx')!
    const book = XLSX.read(buildTemplate(template), { type: 'array' })
    const sheet = book.Sheets['客户导入']
    expect(String(sheet.A1.v)).toMatch(/^导入客户注意事项\n1\.“客户名称”为必填项；/)
    expect(sheet.G2.c?.[0].t).toBe('请填写\n标准售价\n一级售价\n二级售价\n三级售价')
  })
})
