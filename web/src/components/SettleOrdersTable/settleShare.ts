import type { AnyRecord } from '@/api/types'

/** What a settlement document moved in all. */
export const settleAmount = (row: AnyRecord): number =>
  Number(row.actual_money ?? row.receipt_money ?? row.payment_money ?? row.chargeoff_money ?? 0)

/** The part of a settlement document that went to the document shown. */
export function settleShare(row: AnyRecord, ordersId: string): number {
  const entry = (row.orders_list as AnyRecord[] | undefined)?.find((item) => item.orders_id === ordersId)
  return Number(entry?.settle_money ?? entry?.chargeoff_money ?? 0)
}
