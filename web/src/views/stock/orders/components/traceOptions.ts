import type { OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import type { BatchEntry } from './batchEntry'
import type { SerialRow } from './serialEntry'

/** What the batch and serial dialogs open with: one line of a document in one warehouse. */
export interface TraceOptions {
  goods: OrdersLine
  warehouseId: string
  warehouseName: string
  /** "outstock" takes from stock; anything else enters new batches and numbers. */
  type: string
  /** The line's quantity, unsigned. */
  quantity: number
  /** The line's unit. */
  unit?: string
  /** The line's current entries. */
  list?: Record<string, unknown>[]
}

export interface BatchOptions extends TraceOptions {
  /** In the line's unit; 0 or absent for none. */
  __max_quantity?: number
  success: (result: { quantity: number; list: BatchEntry[]; lineQuantity: number; scale: number }) => void
}

export interface SerialOptions extends TraceOptions {
  success: (entries: SerialRow[]) => void
}

export const traceQueryOf = (options: TraceOptions) => ({
  warehouseId: options.warehouseId,
  goodsId: String(options.goods.goods_id ?? ''),
  goodsSkuId: String(options.goods.goods_sku_id ?? ''),
})
