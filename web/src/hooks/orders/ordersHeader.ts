/**
 * The header of a trading document being entered: the party's discount,
 * the goods figures and order amount, loading a stored record into the
 * form and the payload a save sends. Shared by the order and return entries.
 */
import { PRICE_LEVELS } from '@/api/enums/goods'
import type { BizInfo } from '@/api/store/types'
import type { TradeOrders } from '@/api/trade'
import { Dec } from '@/utils/decimal'
import { centsToYuan, roundNumber, yuanToCents } from '@/utils/money'
import type { LinesSummary, OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import {
  emptyStore,
  partyIdOf,
  partySnapshotOf,
  TRADE_KINDS,
  type PartyField,
  type PartySnapshot,
  type PartySnapshots,
  type TradeKind,
} from './tradeKinds'

export { emptyStore }

/** The form: a `TradeOrders` in yuan. */
export type OrdersForm = TradeOrders

/** The form of one kind, holding its party's snapshot. */
export type EntryForm<K extends TradeKind> = OrdersForm & Pick<PartySnapshots, PartyField<K>>

export type EntryMode = 'create' | 'edit' | 'copyAdd' | 'fromPrepare'

export const MONEY_FIELDS = [
  'goods_original_money',
  'goods_discount_money',
  'goods_total_money',
  'orders_discount_money',
  'orders_extend_fee',
  'orders_total_money',
] as const

/** A new form of the kind: dated now, the member as its maker, no party, nothing else filled. */
export function emptyForm<K extends TradeKind>(kind: K, memberName: string, now = Date.now()): EntryForm<K> {
  const row = TRADE_KINDS[kind]
  const form: OrdersForm = {
    orders_no: '',
    orders_date: now,
    deliver_date: now,
    [row.party.idField]: '',
    [row.party.snapshotField]: row.party.emptySnapshot(),
    orders_goods: [],
    orders_extend_fees: [],
    remark: '',
    create_remark: '',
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
  if (row.entry.salesman) Object.assign(form, { create_mid: '', create_mname: '' })
  return form as EntryForm<K>
}

/** The party's discount in percent for the goods pickers; 0 means none. */
export function discountRate(party: Pick<BizInfo, 'sale_grade' | 'sale_discount_rate'> | undefined): number {
  const grade = Number(party?.sale_grade ?? 0)
  if (!grade) return 0
  const level = PRICE_LEVELS.find((entry) => entry.value === grade)
  const tenths = level?.discountRate ?? Number(party?.sale_discount_rate ?? 0)
  return roundNumber(Dec(tenths).mul(10).toNumber())
}

/** The party context the goods pickers price with. */
export function bizInfoOf(kind: TradeKind, form: OrdersForm) {
  const { party } = TRADE_KINDS[kind]
  const snapshot = partySnapshotOf(party, form)
  return { _id: partyIdOf(party, form), name: snapshot?.name ?? '', discount_rate: discountRate(snapshot), type: party.code }
}

/**
 * What a party chosen in the entry writes over the form's snapshot: who it is
 * and how to reach it, its price level where the kind prices by it, and its
 * location where the kind delivers.
 */
export function chosenParty(kind: TradeKind, record: Partial<PartySnapshot>): PartySnapshot {
  const { party, entry, delivers } = TRADE_KINDS[kind]
  const { _id, name, contact, telephone, address, sale_grade, sale_discount_rate, localtion } = record
  const snapshot = party.emptySnapshot()
  return {
    ...snapshot,
    _id: _id ?? '',
    name: name ?? '',
    contact: contact ?? '',
    telephone: telephone ?? '',
    address: address ?? '',
    ...(entry.memberPricing
      ? { sale_grade: sale_grade ?? snapshot.sale_grade, sale_discount_rate: sale_discount_rate ?? snapshot.sale_discount_rate }
      : {}),
    ...(delivers ? { localtion: localtion ?? snapshot.localtion } : {}),
  }
}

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

/**
 * The line table's summary as the header's goods figures. The discount is
 * capped only when its field is left: a line removed afterwards may leave it
 * above the goods amount, which the cloud then refuses at save.
 */
export function applyGoodsFigures(form: OrdersForm, summary: LinesSummary): void {
  form.goods_total_count = summary.goodsTotalCount
  form.goods_original_money = summary.goodsOriginalMoney
  form.goods_discount_money = summary.goodsDiscountMoney
  form.goods_total_money = summary.goodsTotalMoney
  recomputeOrderAmount(form)
}

/** A reservation's lines less what already went into sales orders; used-up lines drop out. */
export function remainingPrepareLines(lines: readonly OrdersLine[]): OrdersLine[] {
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
 * A stored document (edit, copy, reservation, parked draft) written over the
 * form, with what its kind carries. An edit keeps the document's own number
 * and date; every other mode makes a new document, numbered by the cloud and
 * dated as the form was opened.
 */
export function loadRecord(kind: TradeKind, form: OrdersForm, record: TradeOrders, mode: EntryMode, now = Date.now()): void {
  const { party, entry, delivers, internalRemark } = TRADE_KINDS[kind]
  const edit = mode === 'edit'
  Object.assign(form, {
    [party.idField]: partyIdOf(party, record),
    [party.snapshotField]: { ...form[party.snapshotField], ...(partySnapshotOf(party, record) ?? {}) },
    orders_no: edit ? (record.orders_no ?? '') : '',
    remark: textOr(record.remark, record.orders_remark),
    create_uname: textOr(record.create_uname),
    ...figuresOf(record),
    orders_goods: record.orders_goods ?? [],
  })
  if (edit) form.orders_date = record.orders_date ?? form.orders_date
  if (entry.salesman)
    Object.assign(form, { create_mid: textOr(record.create_mid, record.sale_manid), create_mname: textOr(record.create_mname) })
  if (internalRemark) form.create_remark = textOr(record.create_remark)
  if (delivers) Object.assign(form, { deliver_type: record.deliver_type ?? 0, deliver_date: record.deliver_date ?? now })
  if (entry.reservations) form.prepare_id = record.prepare_id
  if (entry.reason) Object.assign(form, { reason_type: record.reason_type ?? 10, reason_content: textOr(record.reason_content) })
}

/** What a save sends: the form, the table's result lines and the money in cents. */
export function savePayload(form: OrdersForm, lines: OrdersLine[] | undefined, extra: Partial<TradeOrders> = {}): TradeOrders {
  const payload: TradeOrders = { ...form, ...extra, orders_goods: lines ?? [] }
  for (const field of MONEY_FIELDS) payload[field] = yuanToCents(form[field])
  return payload
}
