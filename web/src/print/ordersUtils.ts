/**
 * Print views of documents and their conversion to the record template
 * fields address. Every string of the record is escaped here, once, because
 * the print library places text elements as markup.
 */
import { getOrdersByType, getOrdersViewByType } from '@/api/ordersByType'
import type { AnyRecord, OrdersView } from '@/api/types'
import { SETTLE_ORDERS_TYPES } from '@/api/enums/settle'
import { toBigMoney } from '@/utils/bigMoney'
import { formatDate } from '@/utils/date'
import { getTypeName } from '@/utils/lookup'
import { cent2yuanToFixed, toFixed } from '@/utils/money'
import { escapeHtml } from '@/utils/text'
import { TRADE_KINDS } from './ordersTypes'

export interface PrintData {
  ordersId: string
  ordersNo: string
  ordersType: string
  ordersDetail: AnyRecord
  company: AnyRecord
  bizInfo: AnyRecord
  themeSet: AnyRecord
  options?: AnyRecord
}

const yuan = (cents: unknown) => cent2yuanToFixed(cents ?? 0)
const firstSet = (...values: unknown[]) => values.find((value) => value !== undefined && value !== null && value !== '')

const TRADE_MONEY = [
  'goods_discount_money',
  'orders_discount_money',
  'orders_extend_fee',
  'settle_money',
  'settle_chargeoff_money',
  'settle_discount_money',
  'acsettle_money',
  'unsettle_money',
  'prev_unsettle_money',
  'total_unsettle_money',
  'orders_total_money',
]
const SETTLE_MONEY = ['orders_total_money', 'actual_money', 'discount_money', 'total_unsettle_money', 'prev_unsettle_money']

function tradeLine(line: AnyRecord, sales: boolean): AnyRecord {
  const out: AnyRecord = { ...line, goods_price: yuan(line.goods_price), total_money: yuan(line.total_money) }
  if (sales) {
    out.goods_ori_price = yuan(firstSet(line.goods_ori_price || undefined, line.goods_price))
    out.total_ori_money = yuan(firstSet(line.total_ori_money || undefined, line.total_money))
    out.goods_rate = toFixed(firstSet(line.goods_rate, 100))
  }
  return out
}

function tradeFields(kind: string, orders: AnyRecord): AnyRecord {
  const sales = kind === 'sales' || kind === 'sales-refund'
  const fields: AnyRecord = Object.fromEntries(TRADE_MONEY.map((key) => [key, yuan(orders[key])]))
  fields.orders_goods = (orders.orders_goods ?? []).map((line: AnyRecord) => tradeLine(line, sales))
  fields.goods_total_count = firstSet(orders.goods_total_count, orders.orders_goods_count)
  fields.goods_total_money = yuan(firstSet(orders.goods_total_money, orders.orders_total_money))
  fields.goods_original_money = yuan(firstSet(orders.goods_original_money, orders.goods_total_money))
  fields.orders_total_money_cn = toBigMoney(fields.orders_total_money)
  fields.orders_extend_fees = (orders.orders_extend_fees ?? []).map((fee: AnyRecord) => ({ ...fee, fee: yuan(fee.fee) }))
  fields.total_unsettle_count = orders.total_unsettle_count
  return fields
}

function settleFields(orders: AnyRecord): AnyRecord {
  const fields: AnyRecord = Object.fromEntries(SETTLE_MONEY.map((key) => [key, yuan(orders[key])]))
  fields.actual_money_cn = toBigMoney(fields.actual_money)
  fields.settle_type_text = getTypeName(SETTLE_ORDERS_TYPES, orders.settle_type)
  return fields
}

/** Every string of a value escaped, in a fresh copy; other values as they are. */
export function escapeStrings<T>(value: T): T {
  if (typeof value === 'string') return escapeHtml(value) as T
  if (Array.isArray(value)) return value.map(escapeStrings) as T
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, escapeStrings(item)])) as T
  }
  return value
}

/** A document's print view as the record template fields address. */
export function formatOrdersView(kind: string, view: OrdersView): PrintData {
  const orders = view.orders ?? {}
  const detail: AnyRecord = {
    ...orders,
    orders_date: formatDate(orders.orders_date),
    remark: firstSet(orders.remark, orders.orders_remark) ?? '',
    approved_uname: orders.approved_uname ?? '',
    ...(TRADE_KINDS.includes(kind as any) ? tradeFields(kind, orders) : settleFields(orders)),
  }
  return escapeStrings({
    ordersId: orders._id,
    ordersNo: orders.orders_no,
    ordersType: kind,
    ordersDetail: detail,
    company: view.company ?? {},
    bizInfo: view.bizInfo ?? orders.store ?? orders.supplier ?? {},
    themeSet: view.themeSet ?? {},
  })
}

export function getBizOrders(kind: string, ordersId: string) {
  return getOrdersByType(kind, { ordersId })
}

export function getBizOrdersView(kind: string, ordersId: string, extra: AnyRecord = { vtype: 'print' }) {
  return getOrdersViewByType(kind, { ...extra, ordersId })
}
