/** Batch delivery of checked sales orders. */
export const MAX_DELIVER_BATCH = 10

/** Why the checked orders cannot be delivered together; empty when they can. */
export function deliverBatchGuard(count: number): string {
  if (!count) return '请勾选要发货的订单！'
  if (count > MAX_DELIVER_BATCH) return '批量发货，允许最多10条'
  return ''
}
