import type { EnumEntry } from './types'

export interface StockOrdersTypeEntry extends EnumEntry {
  /** The kind of document the movement comes from, where there is one. */
  refOrdersType?: string
}

/** Kinds of stock movement (`stk_type`); a negative value moves stock out. */
export const STOCK_ORDERS_TYPES: readonly StockOrdersTypeEntry[] = [
  { name: '库存调整', value: 0 },
  { name: '采购入库', value: 2, refOrdersType: 'purchase' },
  { name: '销售退货', value: 3, refOrdersType: 'sales-refund' },
  { name: '调拨入库', value: 4, refOrdersType: 'transfer' },
  { name: '库存报溢', value: 1 },
  { name: '其他入库', value: 9 },
  { name: '销售出库', value: -1, refOrdersType: 'sales' },
  { name: '采购退货', value: -2, refOrdersType: 'purchase-refund' },
  { name: '借调出库', value: -3 },
  { name: '调拨出库', value: -4, refOrdersType: 'transfer' },
  { name: '报损出库', value: -5, refOrdersType: 'loss' },
  { name: '其他出库', value: -9 },
]

export interface TraceTypeEntry extends EnumEntry {
  /** Mark of traced lines in line tables. */
  tag?: 'SN' | 'BN' | 'BS'
}

export const TRACE_TYPES: readonly TraceTypeEntry[] = [
  { name: '默认', value: 0 },
  { name: '启用序列号', value: 1, tag: 'SN' },
  { name: '启用批次管理', value: 2, tag: 'BN' },
  { name: '启用批次+序列号', value: 3, tag: 'BS' },
]
