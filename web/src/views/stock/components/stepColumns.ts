import type { TableColumnData } from '@arco-design/web-vue'
import { cent2yuanToFixed } from '@/utils/money'

/** The goods columns both detail pages open their line tables with. */
export const STEP_GOODS_COLUMNS: TableColumnData[] = [
  { title: '序号', width: 60, align: 'center', render: ({ rowIndex }) => rowIndex + 1 },
  { title: '商品名称', slotName: 'goods', width: 240 },
  { title: '规格/属性', dataIndex: 'goods_spec' },
  { title: '单位', dataIndex: 'goods_unit' },
  { title: '账面数量', dataIndex: 'stock_cnt', align: 'right' },
]

export const priceColumn: TableColumnData = {
  title: '单价(元)',
  align: 'right',
  render: ({ record }) => cent2yuanToFixed(record.goods_price),
}

export const remarkColumn: TableColumnData = { title: '备注', dataIndex: 'remark' }
