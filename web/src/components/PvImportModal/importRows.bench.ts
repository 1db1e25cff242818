import { bench, describe } from 'vitest'
import { sheetFile } from '@/test/sheetFile'
import { readSheet } from '@/utils/readSheet'
import { checkAndMapRows, type ImportDescriptor } from './importRows'

// Run by hand: npx vitest bench --run. Target: under 300 ms for 1,000 line rows.
const headers = ['商品编号', '商品名称', '规格型号', '单位', '数量', '原价', '折扣', '单价', '金额', '备注']
const descriptor: ImportDescriptor = {
  商品编号: { name: 'goods_code', goodsLevel: true },
  商品名称: { name: 'goods_name', required: true, goodsLevel: true },
  规格型号: { name: 'spec_name' },
  单位: { name: 'unit_name', required: true },
  数量: { name: 'goods_cnt', type: 'number' },
  原价: { name: 'original_price', type: 'number' },
  折扣: { name: 'discount_rate', type: 'number' },
  单价: { name: 'price', type: 'number', required: true },
  金额: { name: 'total_money', type: 'number' },
  备注: { name: 'remark' },
}

// Goods of a base unit and a box, 500 goods in all.
const rows = Array.from({ length: 1000 }, (_, index) =>
  index % 2 === 0
    ? [`SP${index}`, `商品${index}`, '', '瓶', 2, 12, 95, 11.4, 22.8, '']
    : ['', '', '', '箱(=12瓶)', 1, 144, 95, 136.8, 136.8, ''],
)
const file = sheetFile(headers, rows, 'lines.xlsx')

describe('line import', () => {
  bench('read and check 1,000 rows', async () => {
    await checkAndMapRows(await readSheet(file), descriptor)
  })
})
