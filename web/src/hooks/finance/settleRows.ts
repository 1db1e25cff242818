/**
 * The arithmetic of settle rows: pure functions on `Dec`, so that tenths of a
 * fen add up exactly (10.003 + 1.001 yuan is 11.004, not 11.004000000000001).
 * Row amounts (`inputValue`) are yuan; document figures are cents.
 */
import type { AnyRecord } from '@/api/types'
import { Dec, toNumber } from '@/utils/decimal'
import { centsToYuan, roundNumber, yuanToCents } from '@/utils/money'

/** One settled document as it travels in `orders_list`. */
export interface SettleItem {
  orders_id: string
  orders_no: string
  orders_date: number
  orders_type: string
  orders_goods_cnt: number
  orders_total_money: number
  unsettle_money: number
  settle_money: number
  remark: string
}

/** The entry screens' working form of an item. */
export interface SettleRow extends SettleItem {
  settled_state: number
  settled_money: number
  inputValue: number
  error: boolean
}

const ITEM_FIELDS: readonly (keyof SettleItem)[] = [
  'orders_id',
  'orders_no',
  'orders_date',
  'orders_type',
  'orders_goods_cnt',
  'orders_total_money',
  'unsettle_money',
  'settle_money',
  'remark',
]

export const ROW_MESSAGES = {
  empty: '待结订单不能为空',
  negative: '当前待结订单结算总金额小于零，可以添加其他订单进行冲销',
  zero: '请检查列表，移除结算金额为零项',
  rowClamped: '订单收款金额大于待收金额，已自动更正。',
  noItems: '待结算订单不能为空',
  negativeDiscount: '优惠金额不能小于0',
  chargeoffNoItems: '待冲销订单不能为空',
  chargeoffUnbalanced: '两侧单据核销金额必须相等且大于0',
  chargeoffProposed: '已修正结算对冲金额',
} as const

const sumOf = (values: unknown[]) => values.reduce<InstanceType<typeof Dec>>((sum, v) => sum.plus(toNumber(v)), new Dec(0))

/** An open document of the picker as a new row settling its whole open amount. */
export function settleRowOf(doc: AnyRecord, ordersType: string): SettleRow {
  const unsettle = toNumber(doc.unsettle_money)
  return {
    orders_id: doc._id,
    orders_no: doc.orders_no ?? '',
    orders_date: doc.orders_date,
    orders_type: ordersType,
    orders_goods_cnt: toNumber(doc.goods_total_count ?? doc.total_goods_count),
    orders_total_money: toNumber(doc.orders_total_money),
    unsettle_money: unsettle,
    settle_money: unsettle,
    remark: '',
    settled_state: toNumber(doc.settle_state),
    settled_money: sumOf([doc.settle_money, doc.settle_chargeoff_money, doc.settle_discount_money]).toNumber(),
    inputValue: centsToYuan(unsettle),
    error: false,
  }
}

/** Appends rows, then moves rows of negative open amount ahead, each group in its order. */
export function appendRows(rows: SettleRow[], added: SettleRow[]): SettleRow[] {
  const all = [...rows, ...added]
  return [...all.filter((row) => row.unsettle_money < 0), ...all.filter((row) => row.unsettle_money >= 0)]
}

/** The sum of the rows' amounts, in yuan. */
export function rowsSum(rows: readonly SettleRow[]): number {
  return sumOf(rows.map((row) => row.inputValue)).toNumber()
}

/** The amount received follows the rows: their sum less the discount. */
export function amountFromRows(rows: readonly SettleRow[], discount: unknown): number {
  return roundNumber(new Dec(rowsSum(rows)).minus(roundNumber(discount)).toNumber())
}

export interface Amounts {
  actual: number
  discount: number
  /** Which correction the screen reports, if any. */
  notice?: 'amountAbove' | 'discountAbove'
}

const warnWhenDiscountAbove = (actual: number, discount: number): Amounts =>
  discount > actual ? { actual, discount, notice: 'discountAbove' } : { actual, discount }

/** Leaving the amount field: above the rows' sum it is cut to it; else the rest becomes the discount. */
export function leaveAmount(rows: readonly SettleRow[], actual: unknown, discount: unknown): Amounts {
  const typed = toNumber(actual)
  if (!rows.length) return { actual: typed, discount: toNumber(discount) }
  const sum = rowsSum(rows)
  if (typed > sum) return { actual: sum, discount: 0, notice: 'amountAbove' }
  return warnWhenDiscountAbove(typed, roundNumber(new Dec(sum).minus(typed).toNumber()))
}

/** Leaving the discount field: the amount becomes the rest of the rows' sum. */
export function leaveDiscount(rows: readonly SettleRow[], actual: unknown, discount: unknown): Amounts {
  const typed = toNumber(discount)
  if (!rows.length) return { actual: toNumber(actual), discount: typed }
  const sum = rowsSum(rows)
  if (typed >= sum) return warnWhenDiscountAbove(0, sum)
  return warnWhenDiscountAbove(roundNumber(new Dec(sum).minus(typed).toNumber()), typed)
}

/** "清除优惠": the amount is spread over the rows in list order; later rows get 0. */
export function spreadAmount(rows: SettleRow[], amount: unknown): void {
  let rest = new Dec(toNumber(amount))
  for (const row of rows) {
    if (rest.gte(row.inputValue)) {
      rest = rest.minus(row.inputValue)
      continue
    }
    row.inputValue = roundNumber(rest.toNumber())
    rest = new Dec(0)
  }
}

/** Committing a typed row amount: at most the open amount, never below 0. Answers whether it was cut. */
export function commitRowAmount(row: SettleRow, typed: unknown): boolean {
  let cents = yuanToCents(typed)
  if (cents <= 0) cents = 0
  const open = roundNumber(row.unsettle_money)
  const clamped = cents > open
  if (clamped) cents = open
  row.inputValue = centsToYuan(cents)
  return clamped
}

/** Settles `amount` (yuan) from the first rows on, each up to its open amount; rows left at 0 are marked. */
export function prependSettleMoney(rows: SettleRow[], amount: unknown): void {
  let rest = new Dec(toNumber(amount))
  for (const row of rows) {
    row.error = false
    const open = centsToYuan(row.unsettle_money)
    if (rest.gte(open)) {
      row.inputValue = open
      rest = rest.minus(open)
    } else if (rest.gt(0)) {
      row.inputValue = rest.toNumber()
      rest = new Dec(0)
    } else {
      row.inputValue = 0
      row.error = true
    }
  }
}

/** The rows' rule on save: a message to show, or none; rows at 0 are marked. */
export function checkRows(rows: SettleRow[]): string | undefined {
  if (!rows.length) return ROW_MESSAGES.empty
  if (rowsSum(rows) < 0) return ROW_MESSAGES.negative
  let zero = false
  for (const row of rows) {
    row.error = toNumber(row.inputValue) === 0
    zero ||= row.error
  }
  return zero ? ROW_MESSAGES.zero : undefined
}

/** The order side of a charge-off on save: rows required, none at 0 or less (they are marked). */
export function checkChargeoffOrders(rows: SettleRow[]): string | undefined {
  if (!rows.length) return ROW_MESSAGES.noItems
  let bad = false
  for (const row of rows) {
    row.error = toNumber(row.inputValue) <= 0
    bad ||= row.error
  }
  return bad ? ROW_MESSAGES.zero : undefined
}

/** A row reduced to the fields that travel, its amount in cents. */
export function itemOf(row: SettleRow): SettleItem {
  const item = Object.fromEntries(ITEM_FIELDS.map((field) => [field, row[field]])) as unknown as SettleItem
  item.settle_money = yuanToCents(row.inputValue)
  return item
}

const centsSum = (items: readonly SettleItem[]) => sumOf(items.map((item) => item.settle_money))

export interface SettleTotals {
  actual: unknown
  discount: unknown
}

export interface SettleBodyTexts {
  /** Σ items below amount + discount. */
  itemsBelow: string
  /** Σ items above amount + discount. */
  itemsAbove: string
}

export type Checked<T> = { ok: true; value: T } | { ok: false; message: string }

export interface SettleBody {
  orders_list: SettleItem[]
  actual_money: number
  discount_money: number
}

/**
 * The items and amounts a receipt or payment sends, or the message that stops it.
 * A prepayment carries no items and no discount; otherwise the items must sum
 * exactly to amount + discount.
 */
export function settleBody(
  rows: SettleRow[],
  totals: SettleTotals,
  prepay: boolean,
  texts: SettleBodyTexts,
): Checked<SettleBody> {
  const actual = yuanToCents(totals.actual)
  if (prepay) return { ok: true, value: { orders_list: [], actual_money: actual, discount_money: 0 } }
  const discount = yuanToCents(totals.discount)
  if (discount < 0) return { ok: false, message: ROW_MESSAGES.negativeDiscount }
  const items = rows.map(itemOf)
  if (!items.length) return { ok: false, message: ROW_MESSAGES.noItems }
  const d = centsSum(items).minus(new Dec(actual).plus(discount))
  if (d.lt(0)) return { ok: false, message: texts.itemsBelow }
  if (d.gt(0)) return { ok: false, message: texts.itemsAbove }
  return { ok: true, value: { orders_list: items, actual_money: actual, discount_money: discount } }
}

/** The offset a charge-off proposes: the smaller side, settled from the first rows of both. */
export function proposeChargeoff(refunds: SettleRow[], orders: SettleRow[]): number {
  const offset = Math.min(rowsSum(refunds), rowsSum(orders))
  if (offset > 0) {
    prependSettleMoney(refunds, offset)
    prependSettleMoney(orders, offset)
  }
  return roundNumber(offset)
}

/** A charge-off sends the refunds' items then the orders'; both sides must equal the amount, above 0. */
export function chargeoffBody(refunds: SettleRow[], orders: SettleRow[], actual: unknown): Checked<SettleBody> {
  const refundItems = refunds.map(itemOf)
  const orderItems = orders.map(itemOf)
  const items = [...refundItems, ...orderItems]
  if (!items.length) return { ok: false, message: ROW_MESSAGES.chargeoffNoItems }
  const amount = new Dec(yuanToCents(actual))
  if (!amount.gt(0) || !centsSum(refundItems).eq(amount) || !centsSum(orderItems).eq(amount)) {
    return { ok: false, message: ROW_MESSAGES.chargeoffUnbalanced }
  }
  return { ok: true, value: { orders_list: items, actual_money: amount.toNumber(), discount_money: 0 } }
}
