import type { TableColumnData } from '@arco-design/web-vue'
import type { StockRecord } from '@/api/stock/types'
import { plainQty, yuan } from './stockFigures'

type QtyText = (qty: unknown, row: StockRecord) => string

const qtyColumn = (title: string, field: keyof StockRecord, text: QtyText): TableColumnData => ({
  title,
  align: 'right',
  render: ({ record }) => text(record[field], record as StockRecord),
})

/** Available, physical and locked stock, then cost: the distribution tables. */
export function stockFigureColumns(text: QtyText = (qty, row) => plainQty(qty, row.unit)): TableColumnData[] {
  return [
    qtyColumn('可用库存', 'stock_num', text),
    qtyColumn('实物库存', 'remain_count', text),
    qtyColumn('锁定库存', 'holding_count', text),
    { title: '成本价(元)', align: 'right', render: ({ record }) => yuan(record.cost_price) },
  ]
}

export const indexColumn: TableColumnData = {
  title: '序号',
  width: 60,
  align: 'center',
  render: ({ rowIndex }) => rowIndex + 1,
}
