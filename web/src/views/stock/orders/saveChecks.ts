/** The checks a stock document's traced lines pass before it is sent. */
import type { OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { Dec, toNumber } from '@/utils/decimal'

/** Base units in one of the line's unit, as the batch dialog last read it; 1 when it never did. */
export const SCALE_KEY = '__unit_scale'

const TOLERANCE = 0.001

export const hasSerials = (type: number) => type === 1 || type === 3
export const hasBatches = (type: number) => type === 2 || type === 3

/**
 * Outgoing batch entries are in base units, incoming ones in the line's unit;
 * either way their sum is compared in the line's unit.
 */
function batchSumInLineUnit(line: OrdersLine, outgoing: boolean): number {
  const sum = (line.bnlist ?? []).reduce((total, entry) => total.plus(toNumber(entry.quantity)), new Dec(0))
  const scale = outgoing ? toNumber(line[SCALE_KEY]) || 1 : 1
  return sum.div(scale).toNumber()
}

function lineRefusal(line: OrdersLine, outgoing: boolean): string {
  const type = Number(line.trace_type)
  const quantity = Math.abs(toNumber(line.goods_cnt))
  if (hasSerials(type) && !line.snlist?.length) return '请录入序列号明细'
  if (hasBatches(type) && !line.bnlist?.length) return '请录入批次明细'
  if (hasSerials(type) && line.snlist!.length !== quantity) return '数量与序列号个数不一致'
  if (hasBatches(type) && Math.abs(batchSumInLineUnit(line, outgoing) - quantity) > TOLERANCE)
    return '批次数量合计与商品数量不一致'
  return ''
}

/** The first traced line that cannot be saved, as "#n:「name」" and what is wrong; "" when all can. */
export function tracedLinesRefusal(lines: readonly OrdersLine[], outgoing: boolean): string {
  for (const [index, line] of lines.entries()) {
    if (!(Number(line.trace_type) > 0)) continue
    const refusal = lineRefusal(line, outgoing)
    if (refusal) return `#${index + 1}:「${line.goods_name}」${refusal}`
  }
  return ''
}
