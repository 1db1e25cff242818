import type { EnumEntry } from './types'

export type OrdersType =
  | 'sales'
  | 'sales-refund'
  | 'purchase'
  | 'purchase-refund'
  | 'receipt'
  | 'payment'
  | 'chargeoff'
  | 'finTransfer'
  | 'dailyIncpay'
  | 'stock'
  | 'invetak'
  | 'transfer'
  | 'deliver'

export interface OrdersTypeEntry extends EnumEntry<OrdersType> {
  /** The detail page opens as detailUrl + "/" + id. */
  detailUrl: string
}

export const ORDERS_TYPES: readonly OrdersTypeEntry[] = [
  { name: '销售单', value: 'sales', detailUrl: '/sales/orders/ordersDetail' },
  { name: '销退单', value: 'sales-refund', detailUrl: '/sales/orders/refundDetail' },
  { name: '采购单', value: 'purchase', detailUrl: '/purchase/orders/ordersDetail' },
  { name: '购退单', value: 'purchase-refund', detailUrl: '/purchase/orders/refundDetail' },
  { name: '收款单', value: 'receipt', detailUrl: '/finance/receipt/detail' },
  { name: '付款单', value: 'payment', detailUrl: '/finance/payment/detail' },
  { name: '核销单', value: 'chargeoff', detailUrl: '/finance/chargeoff/detail' },
  { name: '转账单', value: 'finTransfer', detailUrl: '/finance/transfer/detail' },
  { name: '收支单', value: 'dailyIncpay', detailUrl: '/finance/dailyIncpay/detail' },
  { name: '库存单', value: 'stock', detailUrl: '/stock/orders/detail' },
  { name: '盘点单', value: 'invetak', detailUrl: '/stock/invetak/detail' },
  { name: '调拨单', value: 'transfer', detailUrl: '/stock/transfer/detail' },
  { name: '发货单', value: 'deliver', detailUrl: '/deliver/detail' },
]

/** Kind key of stock documents in line tables and their layouts. */
export const STOCK_ORDERS_KIND = 'stock-orders'

export interface BizTypeEntry extends EnumEntry {
  code: 'store' | 'supplier' | 'member'
}

export const BIZ_TYPES: readonly BizTypeEntry[] = [
  { name: '客户', code: 'store', value: 1 },
  { name: '供应商', code: 'supplier', value: 2 },
  { name: '员工', code: 'member', value: 3 },
]

export const DELIVER_TYPES: readonly EnumEntry[] = [
  { name: '商家配送', value: 1 },
  { name: '物流快递', value: 2 },
  { name: '客户自提', value: 3 },
]

export const REFUND_REASONS: readonly EnumEntry[] = [
  { name: '产品损坏', value: 10 },
  { name: '质量问题', value: 11 },
  { name: '发错产品', value: 12 },
  { name: '其他', value: 99 },
]
