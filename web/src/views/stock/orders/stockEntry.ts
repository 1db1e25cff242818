/** How a stock document editor starts: its direction, its kind and the lines a source document leaves. */
import { STOCK_ORDERS_TYPES } from '@/api/enums/stock'
import type { AnyRecord } from '@/api/types'
import type { OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { Dec, toNumber } from '@/utils/decimal'

export type Direction = 'instock' | 'outstock'

/** The trading kinds a stock document can be made from, and the way their goods move. */
const SOURCE_DIRECTIONS: Record<string, Direction> = {
  sales: 'outstock',
  'purchase-refund': 'outstock',
  purchase: 'instock',
  'sales-refund': 'instock',
}

export const isSourceKind = (ordersType: string) => Object.hasOwn(SOURCE_DIRECTIONS, ordersType)

/** A source kind decides; else the route's `type`; else a stock-in. */
export function directionOf(type: string, ordersType: string): Direction {
  return SOURCE_DIRECTIONS[ordersType] ?? (type === 'outstock' ? 'outstock' : 'instock')
}

/** The kinds the picker offers: above 0 in, below 0 out, in table order. */
export const kindsOffered = (direction: Direction) =>
  STOCK_ORDERS_TYPES.filter((kind) => (direction === 'instock' ? kind.value > 0 : kind.value < 0))

/** The source's own kind, locked; without a source the last kind offered, open. */
export function startKind(direction: Direction, ordersType: string): { stkType: number; locked: boolean } {
  const fromSource = ordersType ? STOCK_ORDERS_TYPES.find((kind) => kind.refOrdersType === ordersType) : undefined
  if (fromSource) return { stkType: fromSource.value, locked: true }
  const offered = kindsOffered(direction)
  return { stkType: offered[offered.length - 1].value, locked: false }
}

/** The header fields a source document gives: its party and itself. */
export function sourceHeader(source: AnyRecord, ordersType: string): AnyRecord {
  const bizType = source.store_id ? 1 : source.supplier_id ? 2 : 0
  return {
    biz_id: source.store_id || source.supplier_id || '',
    biz_name: source.store?.name ?? source.supplier?.name ?? '',
    biz_type: bizType,
    rel_orders_id: source._id ?? '',
    rel_orders_no: source.orders_no ?? '',
    rel_orders_type: ordersType,
  }
}

const COPIED = [
  'goods_id',
  'goods_sku_id',
  'goods_img',
  'goods_no',
  'goods_name',
  'goods_spec',
  'goods_unit',
  'goods_price',
  'total_money',
  'remark',
  'unit_type',
  'trace_type',
  'snlist',
  'bnlist',
] as const

/** What each source line has left to stock, in cents, bounded to 1 … what is left; finished lines drop out. */
export function sourceLines(sourceLines: readonly AnyRecord[] | undefined): OrdersLine[] {
  const lines: OrdersLine[] = []
  for (const source of sourceLines ?? []) {
    const quantity = new Dec(toNumber(source.goods_cnt)).minus(toNumber(source.stock_cnt)).toNumber()
    if (quantity === 0) continue
    const line: OrdersLine = {}
    for (const field of COPIED) if (source[field] !== undefined) line[field] = source[field]
    Object.assign(line, {
      goods_cnt: quantity,
      goods_price: toNumber(source.cost_price) || toNumber(source.goods_price),
      __max_goods_cnt: Math.abs(quantity),
      __min_goods_cnt: 1,
    })
    if (source.line_id) line.src_line_id = source.line_id
    lines.push(line)
  }
  return lines
}

const TRACE_WORDS: Record<number, string> = { 1: '序列号', 2: '批次' }

/** The trace column's button: what a traced line carries, or what it still needs. */
export function traceButtonText(line: OrdersLine): string {
  const serials = line.snlist?.length ?? 0
  const batches = line.bnlist?.length ?? 0
  const type = Number(line.trace_type)
  if (type === 3) return serials || batches ? `${batches}批次/${serials}序列号` : '录入明细'
  const count = type === 1 ? serials : batches
  return count ? `已录 ${count}` : `录入${TRACE_WORDS[type] ?? ''}`
}

export const TRACE_TAGS: Record<number, { name: string; color: string }> = {
  1: { name: '序列号', color: 'blue' },
  2: { name: '批次', color: 'orange' },
  3: { name: '批次+序列号', color: 'purple' },
}

export const traceTagOf = (line: OrdersLine) => TRACE_TAGS[Number(line.trace_type)] ?? { name: '其他', color: 'gray' }
