import type { PrintableKind } from '@/api/ordersByType'

/** The printed title of each printable document kind. */
export const ordersTypeMap: Readonly<Record<PrintableKind, string>> = Object.freeze({
  sales: '销售单',
  'sales-refund': '销退单',
  purchase: '采购单',
  'purchase-refund': '购退单',
  receipt: '收款单',
  payment: '付款单',
})

export const TRADE_KINDS: readonly PrintableKind[] = ['sales', 'sales-refund', 'purchase', 'purchase-refund']

export function isPrintableKind(kind: string): kind is PrintableKind {
  return Object.hasOwn(ordersTypeMap, kind)
}
