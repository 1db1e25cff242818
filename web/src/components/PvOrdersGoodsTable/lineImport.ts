import { SHEET_ROW } from '../PvImportModal/importRows'
import type { ImportDescriptor, ImportOptions, MappedRow } from '../PvImportModal/types'
import type { SheetRow } from '@/utils/readSheet'
import { Dec } from '@/utils/decimal'
import { roundNumber } from '@/utils/money'
import { blankLine, type OrdersLine } from './orderLines'

const isEmpty = (value: unknown) => value === '' || value === null || value === undefined
const numberOr = (value: unknown, fallback: number) => (isEmpty(value) ? fallback : Number(value))

function totalOf(value: unknown, row: SheetRow): number {
  if (!isEmpty(value)) return Number(value)
  return roundNumber(Dec(numberOr(row['单价'], 0)).mul(numberOr(row['数量'], 0)).toNumber())
}

/** Sheet columns of the line template and the line fields they fill. */
export const LINE_IMPORT_DESCRIPTOR: ImportDescriptor = {
  商品名称: { name: 'goods_name', required: true, message: '商品名称必填' },
  商品编号: { name: 'goods_no' },
  规格型号: { name: 'goods_spec' },
  单位: { name: 'goods_unit' },
  数量: { name: 'goods_cnt', required: true, message: '数量必填', type: 'number', formatter: (_h, value) => numberOr(value, 0) },
  原价: {
    name: 'goods_ori_price',
    type: 'number',
    formatter: (_h, value, _r, row) => numberOr(value, numberOr(row['单价'], 0)),
  },
  折扣: { name: 'goods_rate', type: 'number', formatter: (_h, value) => numberOr(value, 100) },
  单价: {
    name: 'goods_price',
    required: true,
    message: '单价必填',
    type: 'number',
    formatter: (_h, value) => numberOr(value, 0),
  },
  总金额: { name: 'total_money', type: 'number', formatter: (_h, value, _r, row) => totalOf(value, row) },
  备注: { name: 'remark' },
}

export const LINE_IMPORT_OPTIONS: ImportOptions = {
  fileExts: ['.xlsx', '.xls', '.csv'],
  templateUrl: 'static/excel/orders-goods-template.xlsx',
  templateName: '导入商品模板.xlsx',
  descriptor: LINE_IMPORT_DESCRIPTOR,
}

export const LINE_IMPORT_GUIDE = [
  '操作指引',
  '1、下载Excel模板，填写Excel数据;',
  '2、上传Excel文件 -> 系统自动校验数据 -> 数据导入完成;',
  '3、最多允许导入500条，超过500条请拆分订单;',
]

/** An imported row names no goods record: it becomes a free-text line. Its sheet row stays with the import. */
export function importedLine(row: MappedRow): OrdersLine {
  const { [SHEET_ROW]: _sheetRow, ...fields } = row
  return { ...blankLine(), ...fields, goods_id: '', goods_sku_id: '' }
}
