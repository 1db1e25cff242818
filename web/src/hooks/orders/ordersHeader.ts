/**
 * The header of a trading document being entered: the party's discount,
 * the goods figures and order amount, loading a stored record into the
 * form and the payload a save sends. Shared by the order and return entries.
 */
import { PRICE_LEVELS } from '@/api/enums/goods'
import type { BizInfo } from '@/api/store/types'
import type { TradeOrders } from '@/api/trade'
import type { AnyRecord } from '@/api/types'
import { Dec } from '@/utils/decimal'
import { centsToYuan, roundNumber, yuanToCents } from '@/utils/money'
import type { LinesSummary } from '@/components/PvOrdersGoodsTable/orderLines'

/** The form: a `TradeOrders` in yuan. */
export type OrdersForm = TradeOrders & { store: BizInfo }

export type EntryMode = 'create' | 'edit' | 'copyAdd' | 'fromPrepare'

export const MONEY_FIELDS = [
  'goods_original_money',
  'goods_discount_money',
  'goods_total_money',
  'orders_discount_money',
  'orders_extend_fee',
  'orders_total_money',
] as const

export function emptyStore(): BizInfo {
  return {
    _id: '',
    name: '',
    contact: '',
    telephone: '',
    address: '',
    regions: [],
    regioncode: '',
    localtion: {} as BizInfo['localtion'],
    sale_grade: 0,
    sale_discount_rate: 10,
  }
}

/** A new form: dated now, the member as its maker, nothing else filled. */
export function emptyForm(memberName: string, now = Date.now()): OrdersForm {
  return {
    orders_no: '',
    orders_date: now,
    deliver_date: now,
    store_id: '',
    store: emptyStore(),
    orders_goods: [],
    orders_extend_fees: [],
    remark: '',
    create_remark: '',
    create_mid: '',
    create_mname: '',
    create_uname: memberName,
    deliver_type: 0,
    goods_total_count: 0,
    goods_original_money: 0,
    goods_discount_money: 0,
    goods_total_money: 0,
    orders_extend_fee: 0,
    orders_discount_money: 0,
    orders_total_money: 0,
  }
}

/** The customer's discount in percent for the goods pickers; 0 means none. */
export function discountRate(store: Pick<BizInfo, 'sale_grade' | 'sale_discount_rate'> | undefined): number {
  const grade = Number(store?.sale_grade ?? 0)
  if (!grade) return 0
  const level = PRICE_LEVELS.find((entry) => entry.value === grade)
  const tenths = level?.discountRate ?? Number(store?.sale_discount_rate ?? 0)
  return roundNumber(Dec(tenths).mul(10).toNumber())
}

/** The party context the goods pickers price with. */
export const bizInfoOf = (form: OrdersForm) => ({
  _id: form.store_id ?? '',
  name: form.store?.name ?? '',
  discount_rate: discountRate(form.store),
  type: 'store',
})

/** Goods amount + other fees − whole-order discount. */
export function recomputeOrderAmount(form: OrdersForm): void {
  form.orders_discount_money = roundNumber(form.orders_discount_money)
  form.orders_extend_fee = roundNumber(form.orders_extend_fee)
  form.orders_total_money = roundNumber(
    Dec(roundNumber(form.goods_total_money)).add(form.orders_extend_fee).sub(form.orders_discount_money).toNumber(),
  )
}

/** The whole-order discount never exceeds the goods amount. */
export function capDiscount(form: OrdersForm): void {
  const goods = Math.max(0, Number(form.goods_total_money) || 0)
  form.orders_discount_money = Math.min(Number(form.orders_discount_money) || 0, goods)
  recomputeOrderAmount(form)
}

/** The line table's summary as the header's goods figures; the discount is capped again, as lines may have gone. */
export function applyGoodsFigures(form: OrdersForm, summary: LinesSummary): void {
  form.goods_total_count = summary.goodsTotalCount
  form.goods_original_money = summary.goodsOriginalMoney
  form.goods_discount_money = summary.goodsDiscountMoney
  form.goods_total_money = summary.goodsTotalMoney
  capDiscount(form)
}

/** A reservation's lines less what already went into sales orders; used-up lines drop out. */
export function remainingPrepareLines(lines: readonly AnyRecord[]): AnyRecord[] {
  return lines
    .map((line) =>
      line.sales_goods_cnt === undefined
        ? line
        : {
            ...line,
            goods_cnt: Math.max(
              0,
              Dec(Number(line.goods_cnt) || 0)
                .sub(Number(line.sales_goods_cnt) || 0)
                .toNumber(),
            ),
          },
    )
    .filter((line) => Number(line.goods_cnt) > 0)
}

const textOr = (...values: unknown[]) => String(values.find((value) => value !== undefined && value !== null) ?? '')

/** The header figures of a stored record, in yuan, with the older field names as fallbacks. */
function figuresOf(record: TradeOrders) {
  return {
    goods_total_count: record.goods_total_count ?? record.orders_goods_count ?? 0,
    goods_original_money: centsToYuan(record.goods_original_money ?? record.goods_total_money),
    goods_discount_money: centsToYuan(record.goods_discount_money),
    goods_total_money: centsToYuan(record.goods_total_money),
    orders_extend_fee: centsToYuan(record.orders_extend_fee),
    orders_discount_money: centsToYuan(record.orders_discount_money),
    orders_total_money: centsToYuan(record.orders_total_money),
  }
}

/**
 * A stored sales order (edit, copy, reservation, parked draft) written over
 * the form. An edit keeps the document's own number and date; every other
 * mode makes a new document, dated as the form was opened.
 */
export function loadSalesRecord(form: OrdersForm, record: TradeOrders, mode: EntryMode, now = Date.now()): void {
  Object.assign(form, {
    store_id: record.store_id ?? record.receiver_id ?? '',
    store: { ...form.store, ...(record.store ?? record.receiver ?? {}) },
    remark: textOr(record.remark, record.orders_remark),
    create_remark: textOr(record.create_remark),
    create_mid: textOr(record.create_mid, record.sale_manid),
    create_mname: textOr(record.create_mname),
    create_uname: textOr(record.create_uname),
    ...figuresOf(record),
    orders_goods: record.orders_goods ?? [],
    deliver_type: record.deliver_type ?? 0,
    deliver_date: record.deliver_date ?? now,
    prepare_id: record.prepare_id,
  })
  if (mode === 'edit')
    Object.assign(form, { orders_no: record.orders_no ?? '', orders_date: record.orders_date ?? form.orders_date })
}

/**
 * A stored return written over the form. Both edit and copy take its date;
 * only an edit keeps its number, so a copy is numbered anew.
 */
export function loadRefundRecord(form: OrdersForm, record: TradeOrders, mode: EntryMode): void {
  Object.assign(form, {
    store_id: record.store_id ?? record.receiver_id ?? '',
    store: { ...form.store, ...(record.store ?? record.receiver ?? {}) },
    orders_date: record.orders_date ?? form.orders_date,
    orders_no: mode === 'edit' ? (record.orders_no ?? '') : '',
    remark: textOr(record.remark, record.orders_remark),
    create_uname: textOr(record.create_uname),
    create_mid: textOr(record.create_mid, record.sale_manid),
    create_mname: textOr(record.create_mname),
    ...figuresOf(record),
    orders_goods: record.orders_goods ?? [],
    reason_type: record.reason_type ?? 10,
    reason_content: textOr(record.reason_content),
  })
}

/** What a save sends: the form, the table's result lines and the money in cents. */
export function savePayload(form: OrdersForm, lines: AnyRecord[] | undefined, extra: AnyRecord = {}): TradeOrders {
  const payload: TradeOrders = { ...form, ...extra, orders_goods: lines ?? [] }
  for (const field of MONEY_FIELDS) payload[field] = yuanToCents(form[field])
  return payload
}
