import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { rowFormula } from '@/utils/formula'
import { Dec, toNumber } from '@/utils/decimal'
import { centsToYuan, roundNumber, toPercent, yuanToCents } from '@/utils/money'
import { deepClone } from '@/utils/tree'

/** One serial number or batch a traced line carries. */
export interface TraceEntry {
  [field: string]: unknown
}

/**
 * One goods line of a trading document: money in cents as stored, in yuan
 * while an editor holds it. Layout columns add fields of their own, and
 * `__`-prefixed keys belong to the editor and are never saved.
 */
export interface OrdersLine {
  goods_id?: string
  goods_sku_id?: string
  goods_name?: string
  goods_img?: string
  goods_no?: string
  goods_spec?: string
  goods_unit?: string
  /** Negative on returned lines; a text while being typed. */
  goods_cnt?: number | string
  /** A text while being typed. */
  goods_price?: number | string
  goods_ori_price?: number | string
  /** Percent of the original price; empty while being typed. */
  goods_rate?: number | string
  total_money?: number
  total_ori_money?: number
  remark?: string
  gift?: boolean
  /** A returned line: its quantity stays negative. */
  reverse?: boolean
  /** 'return' or 'exchange' on the lines of a sales exchange. */
  biz_type?: string
  /** 1 serial numbers, 2 batches; 0 or unset untraced. */
  trace_type?: number
  /** What a reservation's line already went into sales orders. */
  sales_goods_cnt?: number
  snlist?: TraceEntry[]
  bnlist?: TraceEntry[]
  __key?: number
  __max_goods_cnt?: number
  __min_goods_cnt?: number
  [column: string]: unknown
}

/** A goods variant as the pickers give it, prices in cents. */
export interface PickedGoods {
  _id?: string
  sku_id?: string
  img?: string
  code?: string
  name?: string
  unit?: string
  spec?: string
  /** The quantity picked. */
  goods_num?: number
  /** A price the picker set for this party, instead of the list price. */
  main_price?: number
  price?: number
  bid_price?: number
  gift?: boolean
  trace_type?: number
  [field: string]: unknown
}
export type LineColumn = Pick<ThemeColumn, 'name'> & Partial<ThemeColumn>

export interface LinesSummary {
  goodsTotalCount: number
  goodsOriginalMoney: number
  goodsTotalMoney: number
  goodsDiscountMoney: number
}

export const MAX_RATE = 999
export const MIN_RATE = 0.01

const PURCHASE_PRICED = new Set(['purchase', 'purchase-refund', 'stock-orders'])

/** The price a document kind sells or buys at. */
export function mainPriceField(ordersType: string): 'price' | 'bid_price' {
  return PURCHASE_PRICED.has(ordersType) ? 'bid_price' : 'price'
}

export function blankLine(): OrdersLine {
  return {
    goods_id: '',
    goods_sku_id: '',
    goods_name: '',
    goods_img: '',
    goods_no: '',
    goods_spec: '',
    goods_unit: '',
    goods_cnt: 0,
    goods_price: 0,
    total_money: 0,
    remark: '',
  }
}

export const isNamedLine = (line: OrdersLine) => !!line.goods_name

export const isBlankLine = (line: OrdersLine) =>
  !line.goods_name && !line.goods_id && !line.goods_no && !toNumber(line.goods_price) && !toNumber(line.goods_cnt)

const MONEY_SUFFIX = /(price|money|amount)$/
const isMoneyColumn = (column: LineColumn) => column.valueType === 'amount' || column.valueType === 'money'

/**
 * One rule for both directions, so a value read in cents is written back in cents
 * whether or not the layout shows it.
 */
export function moneyKeyTest(columns: readonly LineColumn[]): (key: string) => boolean {
  const named = new Set(columns.filter(isMoneyColumn).map((column) => column.name))
  return (key) => MONEY_SUFFIX.test(key) || named.has(key)
}

const isNumeric = (value: unknown) =>
  typeof value === 'number'
    ? Number.isFinite(value)
    : typeof value === 'string' && value.trim() !== '' && Number.isFinite(Number(value))

function convertMoney<T extends Record<string, unknown>>(
  line: T,
  isMoney: (key: string) => boolean,
  convert: (value: unknown) => number,
): T {
  for (const key of Object.keys(line)) {
    if (isMoney(key) && isNumeric(line[key])) (line as Record<string, unknown>)[key] = convert(line[key])
  }
  return line
}

/** A stored line (cents) as the editor holds it (yuan). */
export function lineFromCents(line: OrdersLine, columns: readonly LineColumn[]): OrdersLine {
  return convertMoney({ ...line }, moneyKeyTest(columns), centsToYuan)
}

const isClientKey = (key: string) => key.startsWith('__')

function withoutClientKeys<T extends object>(record: T): T {
  const copy: Record<string, unknown> = {}
  for (const [key, value] of Object.entries(record)) if (!isClientKey(key)) copy[key] = deepClone(value)
  return copy as T
}

/** A line as a document saves it: no editor keys, money in cents. */
export function resultLine(line: OrdersLine, isMoney: (key: string) => boolean): OrdersLine {
  const copy = withoutClientKeys(line)
  for (const list of ['snlist', 'bnlist']) {
    const entries = copy[list]
    if (Array.isArray(entries))
      copy[list] = entries.map((entry: unknown) => (entry && typeof entry === 'object' ? withoutClientKeys(entry) : entry))
  }
  if (typeof copy.goods_cnt === 'string') copy.goods_cnt = toNumber(copy.goods_cnt)
  return convertMoney(copy, isMoney, yuanToCents)
}

export function resultLines(lines: readonly OrdersLine[], columns: readonly LineColumn[]): OrdersLine[] {
  const isMoney = moneyKeyTest(columns)
  return lines.filter(isNamedLine).map((line) => resultLine(line, isMoney))
}

export interface BuildOptions {
  columns: readonly LineColumn[]
  mainPrice: string
  /** The layout shows the rate or the original price. */
  showsRate: boolean
}

export type LineKind = 'return' | 'exchange'

/** A line as picked, before anything is typed into it. */
export type BuiltLine = OrdersLine & { goods_cnt: number; goods_price: number }

/** A picked goods variant (prices in cents) as a line. */
export function buildLine(
  record: PickedGoods,
  kind: LineKind | undefined,
  { columns, mainPrice, showsRate }: BuildOptions,
): BuiltLine {
  const listPrice = toNumber(record[mainPrice] ?? record.price)
  const charged = Object.hasOwn(record, 'main_price') ? toNumber(record.main_price) : listPrice
  const line: BuiltLine = {
    ...rowFormula.initRowData(record, columns as ThemeColumn[]),
    goods_id: record._id ?? '',
    goods_sku_id: record.sku_id ?? '',
    goods_img: record.img ?? '',
    goods_no: record.code ?? '',
    goods_name: record.name ?? '',
    goods_unit: record.unit ?? '',
    goods_spec: record.spec ?? '',
    goods_cnt: toNumber(record.goods_num) || 1,
    goods_price: centsToYuan(charged),
    remark: '',
  }
  if (record.gift) Object.assign(line, { gift: true, remark: '赠品' })
  if (kind === 'return') {
    Object.assign(line, {
      biz_type: 'return',
      reverse: true,
      goods_cnt: -line.goods_cnt,
      remark: record.gift ? '退赠品' : '退货',
    })
  } else if (kind === 'exchange') {
    Object.assign(line, { biz_type: 'exchange', remark: record.gift ? '赠品' : '换货' })
  }
  if (showsRate) {
    line.goods_rate = 100
    line.goods_ori_price = centsToYuan(listPrice)
    if (line.gift) line.goods_rate = 0
    else if (line.goods_price > 0) line.goods_rate = toPercent(line.goods_price, line.goods_ori_price)
  }
  line.trace_type = record.trace_type
  return line
}

/** The returned copy an exchange starts with. */
export function exchangeReturnLine(line: OrdersLine): OrdersLine {
  return { ...line, goods_cnt: -Math.abs(toNumber(line.goods_cnt)), reverse: true, remark: '退回' }
}

const times3 = (a: unknown, b: unknown) => new Dec(toNumber(a)).times(toNumber(b)).toDecimalPlaces(3).toNumber()

/** Quantity sign and totals; the formula columns come after. */
export function settleFigures(line: OrdersLine, showsOriPrice: boolean): void {
  if (line.reverse) line.goods_cnt = -Math.abs(toNumber(line.goods_cnt))
  line.total_money = times3(line.goods_cnt, line.goods_price)
  if (showsOriPrice) line.total_ori_money = times3(line.goods_cnt, toNumber(line.goods_ori_price) || line.goods_price)
}

const originalOf = (line: OrdersLine) => toNumber(line.goods_ori_price) || toNumber(line.goods_price)

/** Leaving the original price: it becomes the price, undiscounted. */
export function leaveOriPrice(line: OrdersLine): void {
  const value = roundNumber(Math.abs(originalOf(line)))
  Object.assign(line, { goods_rate: 100, goods_ori_price: value, goods_price: value })
}

/** Leaving the rate: an empty or zero rate is the smallest one, never a free line. */
export function leaveRate(line: OrdersLine): void {
  const rate = roundNumber(Math.max(Math.min(MAX_RATE, toNumber(line.goods_rate)), MIN_RATE), 2)
  line.goods_rate = rate
  line.goods_price = roundNumber(new Dec(originalOf(line)).times(rate).div(100).toNumber())
}

/** Leaving the price with a rate shown: the rate follows, capped at 999. */
export function leavePrice(line: OrdersLine): void {
  const original = roundNumber(originalOf(line))
  line.goods_ori_price = original
  line.goods_price = roundNumber(Math.abs(toNumber(line.goods_price)))
  const rate = original ? roundNumber(new Dec(line.goods_price).div(original).times(100).toNumber()) : 100
  line.goods_rate = rate
  if (rate > MAX_RATE) {
    line.goods_rate = MAX_RATE
    line.goods_price = roundNumber(new Dec(original).times(MAX_RATE).div(100).toNumber())
  }
}

/** The line's quantity bounds; answers the warning when the quantity was moved into them. */
export function clampQuantity(line: OrdersLine): string {
  const qty = toNumber(line.goods_cnt)
  const max = line.__max_goods_cnt
  const min = line.__min_goods_cnt
  if (max !== undefined && max !== null && qty > toNumber(max)) {
    line.goods_cnt = toNumber(max)
    return '不能超过最大值' + line.goods_cnt
  }
  if (min !== undefined && min !== null && qty < toNumber(min)) {
    line.goods_cnt = toNumber(min)
    return '不能低于最小值' + line.goods_cnt
  }
  return ''
}

interface UnitGoods {
  unit_list?: { unit?: string; name?: string; scale?: number }[]
  sku_datas?: ({ name?: string; unit?: string } & Record<string, unknown>)[]
  [field: string]: unknown
}

/** Reprices a line for another unit of its goods; false when the goods has no such unit. */
export function repriceForUnit(line: OrdersLine, goods: UnitGoods, unit: string, mainPrice: string, showsRate: boolean): boolean {
  const entry = goods.unit_list?.find((u) => (u.unit ?? u.name) === unit)
  if (!entry) return false
  const sku = goods.sku_datas?.find((s) => s.name === line.goods_spec && s.unit === unit)
  const cents = sku ? toNumber(sku[mainPrice]) : times3(goods[mainPrice], Number(entry.scale) || 1)
  line.goods_unit = unit
  if (showsRate) {
    const rate =
      line.goods_rate === '' || line.goods_rate === undefined || line.goods_rate === null ? 100 : toNumber(line.goods_rate)
    line.goods_rate = rate
    line.goods_ori_price = centsToYuan(cents)
    line.goods_price = centsToYuan(new Dec(cents).times(rate).div(100).toNumber())
  } else {
    line.goods_price = centsToYuan(cents)
  }
  return true
}

export function summarize(lines: readonly OrdersLine[], showsOriPrice: boolean): LinesSummary {
  let count = new Dec(0)
  let original = new Dec(0)
  let total = new Dec(0)
  for (const line of lines) {
    count = count.plus(roundNumber(toNumber(line.goods_cnt)))
    if (showsOriPrice) original = original.plus(toNumber(line.total_ori_money))
    total = total.plus(toNumber(line.total_money))
  }
  const discount = showsOriPrice ? Math.max(original.minus(total).toNumber(), 0) : 0
  return {
    goodsTotalCount: count.toNumber(),
    goodsOriginalMoney: original.toNumber(),
    goodsTotalMoney: total.toNumber(),
    goodsDiscountMoney: discount,
  }
}

/** The table's summary row: the total plus every summed column. */
export function summaryRow(lines: readonly OrdersLine[], columns: readonly LineColumn[]): OrdersLine {
  const row: OrdersLine = { name: '合 计', total_money: 0 }
  for (const column of columns) {
    if (column.sum || column.name === 'total_money') {
      row[column.name] = roundNumber(lines.reduce((sum, line) => sum.plus(toNumber(line[column.name])), new Dec(0)).toNumber())
    }
  }
  return row
}
