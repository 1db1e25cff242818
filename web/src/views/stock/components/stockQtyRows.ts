import type { StockRow } from '@/api/stock/goods'
import type { StockRecord } from '@/api/stock/types'
import { toNumber } from '@/utils/decimal'
import { centsToYuan, yuanToCents } from '@/utils/money'

/** A row of the correction dialog: its cost in yuan while edited. */
export type QtyRow = Pick<
  StockRecord,
  'stock_id' | 'sku_id' | 'sku_name' | 'unit' | 'warehouse_id' | 'remain_count' | 'holding_count'
> & {
  expire?: boolean
  cost: number
  /** The table's row key: the record, else the variant. */
  key: string
}

export interface QtyGoods {
  _id: string
  unit: string
  cost_price?: number
}

export const qtyRow = (record: StockRecord): QtyRow => ({
  stock_id: record.stock_id ?? '',
  sku_id: record.sku_id ?? '',
  sku_name: record.sku_name,
  unit: record.unit,
  warehouse_id: record.warehouse_id,
  remain_count: toNumber(record.remain_count),
  holding_count: toNumber(record.holding_count),
  expire: record.expire,
  cost: centsToYuan(record.cost_price),
  key: record.stock_id || record.sku_id || record.sku_name,
})

/** A goods without any record in the warehouse still gets one row to set. */
export const defaultQtyRow = (goods: QtyGoods, warehouseId: string): QtyRow => ({
  stock_id: '',
  sku_id: '',
  sku_name: '默认',
  unit: goods.unit,
  warehouse_id: warehouseId,
  remain_count: 0,
  holding_count: 0,
  cost: centsToYuan(goods.cost_price),
  key: '默认',
})

/** The first refusal of a stock save, or ''. */
export function stockSaveRefusal(rows: readonly QtyRow[], warehouseId: string): string {
  if (!warehouseId) return '请先选择仓库'
  const negative = rows.find((row) => toNumber(row.remain_count) < 0)
  return negative ? `【${negative.sku_name}】库存量不能小于 0` : ''
}

export const stockData = (rows: readonly QtyRow[], warehouseId: string): StockRow[] =>
  rows.map((row) => ({
    stock_id: row.stock_id ?? '',
    sku_id: row.sku_id ?? '',
    unit: row.unit ?? '',
    warehouse_id: row.warehouse_id || warehouseId,
    cost_price: yuanToCents(row.cost),
    remain_count: toNumber(row.remain_count),
  }))
