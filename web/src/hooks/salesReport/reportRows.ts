/** Ranked rows of the sales reports: their ids and names, their links, their sort and the texts they show. */
import type { SalesStatsRow } from '@/api/sales/report'
import { toNumber } from '@/utils/decimal'
import { cent2yuanToFixed, toFixed } from '@/utils/money'
import { TARGET_SCREENS, type ReportType, type TargetScreen } from './reportKinds'

/** A row as the ranked table shows it: it always has a name. */
export type RankedRow = SalesStatsRow & { name: string }

/** The report filter: the range in ms and the keyword. */
export interface ReportFilter {
  keyword: string
  startDay?: number
  endDay?: number
}

/** Entries the cloud could not name (goods without a category or brand, say). */
const UNNAMED = '其他'
const OVERVIEW_NAMES = ['biz_name', 'goods_name', 'category_name', 'brand_name', 'name'] as const

function firstName(row: SalesStatsRow, fields: readonly string[]): string {
  for (const field of fields) {
    const value = row[field]
    if (value !== undefined && value !== null && value !== '') return String(value)
  }
  return UNNAMED
}

/** An overview row: its id is `_id`, else the category's, else the customer's. */
export function overviewRow(row: SalesStatsRow): RankedRow {
  return { ...row, _id: row._id ?? row.category_id ?? row.biz_id, name: firstName(row, OVERVIEW_NAMES) }
}

export function targetRow(screen: TargetScreen, row: SalesStatsRow): RankedRow {
  return { ...row, name: firstName(row, TARGET_SCREENS[screen].nameFields) }
}

const TARGET_REPORT_PATHS: Record<ReportType, string> = {
  store: '/sales/report/storeReport/',
  goods: '/sales/report/goodsReport/',
  category: '/sales/report/goodsReport/',
  brand: '/sales/report/goodsReport/',
  member: '/sales/report/memberReport/',
}

/** A member's documents whose creator has left form a row without id: its report is the creator's. */
const CREATOR_TARGET = 'creator'

/** The report an overview row opens, with the dates and name it carries there. */
export function targetReportRoute(type: ReportType, row: RankedRow, filter: ReportFilter, now: number) {
  const id = type === 'member' ? (row._id ?? CREATOR_TARGET) : row._id
  return {
    path: TARGET_REPORT_PATHS[type] + id,
    query: { type, startDay: filter.startDay, endDay: filter.endDay, title: row.name, t: now },
  }
}

export type SortDirection = 'ascend' | 'descend' | ''

/** The rows in the order of one column; equal values, and no direction, keep the cloud's ranking. */
export function sortRows<T extends SalesStatsRow>(rows: readonly T[], field: string, direction: SortDirection): T[] {
  if (!direction || !field) return [...rows]
  const sign = direction === 'ascend' ? 1 : -1
  return [...rows].sort((a, b) => sign * (toNumber(a[field]) - toNumber(b[field])))
}

/** Shown in place of the cost figures the cloud keeps from members who may not see cost. */
export const HIDDEN = '-'

const isGiven = (value: unknown) => value !== undefined && value !== null

export const moneyOrHidden = (fen: unknown, digits = 2) => (isGiven(fen) ? cent2yuanToFixed(fen, digits) : HIDDEN)
export const rateText = (rate: unknown) => `${toFixed(rate ?? 0)}%`
export const rateOrHidden = (rate: unknown) => (isGiven(rate) ? rateText(rate) : HIDDEN)

export interface RankedCells {
  count: string
  amount: string
  rate: string
  cost: string
  profit: string
  margin: string
}

/** The texts of a row's figure columns, as the table shows and the export saves them. */
export function rankedCells(row: SalesStatsRow): RankedCells {
  return {
    count: `x${row.total_count ?? 0}`,
    amount: cent2yuanToFixed(row.total_amount ?? 0, 2),
    rate: rateText(row.total_rate),
    cost: moneyOrHidden(row.total_cost_amount),
    profit: moneyOrHidden(row.total_profit_amount),
    margin: rateOrHidden(row.total_profit_rate),
  }
}

export const RANKED_HEADERS = ['序号', '名称', '销售数量', '销售金额', '销售占比', '成本金额', '毛利额', '毛利率'] as const

/** The ranked table as a sheet: the headers, then each row as shown. */
export function rankedSheet(rows: readonly RankedRow[]): (string | number)[][] {
  return [
    [...RANKED_HEADERS],
    ...rows.map((row, index) => {
      const cells = rankedCells(row)
      return [index + 1, row.name, cells.count, cells.amount, cells.rate, cells.cost, cells.profit, cells.margin]
    }),
  ]
}
