/**
 * Lines of transfers and counts: quantities in the goods' base unit, money in
 * yuan while edited and in cents on the wire.
 */
import type { Ref } from 'vue'
import { Dec, toNumber } from '@/utils/decimal'
import { centsToYuan, yuanToCents } from '@/utils/money'
import type { PickedRecord } from '@/utils/goodsPrice'

export interface StockMoveLine {
  goods_id: string
  goods_sku_id: string
  goods_img: string
  goods_no: string
  goods_name: string
  goods_spec: string
  goods_unit: string
  /** The book quantity when the goods was picked. */
  stock_cnt: number
  /** Transfers: the quantity moved. Counts: counted less booked. */
  goods_cnt: number
  /** Counts only: the quantity counted. */
  actual_cnt?: number
  /** Per base unit. */
  goods_price: number
  total_money: number
  remark: string
  [field: string]: unknown
}

export interface TransferSummary {
  totalMoney: number
  totalCount: number
}

export interface CountSummary {
  overageMoney: number
  overageCount: number
  shortageMoney: number
  shortageCount: number
}

/** What the transfer and count line tables offer their editors. */
export interface StockLinesTable<S> {
  getData: () => StockMoveLine[]
  getSummaryData: () => S
  initData: (lines: StockMoveLine[]) => void
  addData: (line: StockMoveLine) => void
  /** Throws the message to show. */
  validate: () => void
}

/** A table's operations passed on to the shared base it wraps; nothing named before it mounts. */
export function forwardLinesTable<S>(base: Ref<StockLinesTable<S> | undefined>, none: S): StockLinesTable<S> {
  return {
    getData: () => base.value?.getData() ?? [],
    getSummaryData: () => base.value?.getSummaryData() ?? none,
    initData: (lines) => base.value?.initData(lines),
    addData: (line) => base.value?.addData(line),
    validate: () => base.value?.validate(),
  }
}

export const blankStockLine = (): StockMoveLine => ({
  goods_id: '',
  goods_sku_id: '',
  goods_img: '',
  goods_no: '',
  goods_name: '',
  goods_spec: '',
  goods_unit: '',
  stock_cnt: 0,
  goods_cnt: 0,
  goods_price: 0,
  total_money: 0,
  remark: '',
})

export const isNamedLine = (line: StockMoveLine) => !!line.goods_id

const times = (a: unknown, b: unknown) => new Dec(toNumber(a)).times(toNumber(b)).toDecimalPlaces(3).toNumber()

/**
 * A picked variant as a line in base units: the picked quantity times the
 * unit's scale, priced at the goods' cost, else at the picked price, per base
 * unit (both are per the picked unit).
 */
export function pickedStockLine(record: PickedRecord): StockMoveLine {
  const scale = toNumber(record.scale) || 1
  const perBase = new Dec(toNumber(record.cost_price) || toNumber(record.main_price)).div(scale).toNumber()
  const quantity = times(toNumber(record.goods_num) || 1, scale)
  return {
    ...blankStockLine(),
    goods_id: record._id ?? '',
    goods_sku_id: record.sku_id ?? '',
    goods_img: record.img ?? '',
    goods_no: record.code ?? '',
    goods_name: record.name ?? '',
    goods_spec: record.spec ?? '',
    goods_unit: baseUnitOf(record),
    stock_cnt: toNumber(record.stock_num),
    goods_cnt: quantity,
    goods_price: centsToYuan(perBase),
  }
}

/** The picked unit may be a larger one; the unit list names the base. */
function baseUnitOf(record: PickedRecord): string {
  const base = (record.unit_list as { unit: string; scale: number }[] | undefined)?.find((u) => Number(u.scale) === 1)
  return base?.unit ?? record.unit
}

/** A transfer line's amount. */
export function settleTransferLine(line: StockMoveLine): StockMoveLine {
  line.total_money = times(line.goods_cnt, line.goods_price)
  return line
}

/**
 * A count line's difference and amount. The difference keeps 3 decimals, as
 * stock does: book 10.004 counted 10 is a shortfall of 0.004, not nothing.
 */
export function settleCountLine(line: StockMoveLine): StockMoveLine {
  line.goods_cnt = new Dec(toNumber(line.actual_cnt)).minus(toNumber(line.stock_cnt)).toDecimalPlaces(3).toNumber()
  line.total_money = times(line.goods_cnt, line.goods_price)
  return line
}

const sum = (lines: readonly StockMoveLine[], pick: (line: StockMoveLine) => number) =>
  lines
    .reduce((total, line) => total.plus(pick(line)), new Dec(0))
    .toDecimalPlaces(3)
    .toNumber()

export function transferSummary(lines: readonly StockMoveLine[]): TransferSummary {
  const named = lines.filter(isNamedLine)
  return {
    totalMoney: sum(named, (l) => toNumber(l.total_money)),
    totalCount: sum(named, (l) => toNumber(l.goods_cnt)),
  }
}

/** Surpluses and shortfalls apart; a line counted at its book quantity adds to neither. */
export function countSummary(lines: readonly StockMoveLine[]): CountSummary {
  const named = lines.filter(isNamedLine)
  const over = named.filter((l) => toNumber(l.goods_cnt) > 0)
  const short = named.filter((l) => toNumber(l.goods_cnt) < 0)
  return {
    overageMoney: sum(over, (l) => toNumber(l.total_money)),
    overageCount: sum(over, (l) => Math.abs(toNumber(l.goods_cnt))),
    shortageMoney: sum(short, (l) => toNumber(l.total_money)),
    shortageCount: sum(short, (l) => Math.abs(toNumber(l.goods_cnt))),
  }
}

const MONEY_FIELDS = ['goods_price', 'total_money'] as const

function convertLines(lines: readonly StockMoveLine[], convert: (value: unknown) => number): StockMoveLine[] {
  return lines.map((line) => {
    const next = { ...line }
    for (const field of MONEY_FIELDS) next[field] = convert(line[field])
    return next
  })
}

/** Lines read from the cloud, in yuan. */
export const linesFromCents = (lines: readonly StockMoveLine[]) => convertLines(lines, centsToYuan)

/** Named lines for the cloud, in cents. */
export const linesToCents = (lines: readonly StockMoveLine[]) => convertLines(lines.filter(isNamedLine), yuanToCents)
