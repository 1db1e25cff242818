import type { AnyRecord } from '@/api/types'
import { Dec, toNumber } from './decimal'

export const SUMMARY_LABEL = '合计'

export interface SummedColumn<Row> {
  /** The figure a row adds; its field of the same name when absent. */
  value?: (row: Row) => unknown
  /** The sum as the column shows it. */
  text: (sum: number) => string
}

/**
 * How a table's summary row reads: the column that carries "合计", and the
 * summed columns by `dataIndex`. Every other cell of the row stays empty, so
 * no action, link or tag of a data row is drawn on it.
 */
export interface SummaryLayout<Row> {
  label: string
  sums: Record<string, SummedColumn<Row>>
}

/** The table's `summary` rows: one row of sums, none for a table without rows. */
export function summaryRows<Row>(layout: SummaryLayout<Row>, rows: readonly Row[]): AnyRecord[] {
  if (!rows.length) return []
  const sums: AnyRecord = {}
  for (const [field, column] of Object.entries(layout.sums)) {
    const valueOf = column.value ?? ((row: Row) => (row as AnyRecord)[field])
    sums[field] = rows.reduce((sum, row) => sum.plus(toNumber(valueOf(row))), new Dec(0)).toNumber()
  }
  return [sums]
}

/** What one cell of the summary row shows, read by the table's `summary-cell` slot. */
export function summaryCellText<Row>(layout: SummaryLayout<Row>, dataIndex: string | undefined, record: AnyRecord): string {
  if (!dataIndex) return ''
  if (dataIndex === layout.label) return SUMMARY_LABEL
  const column = layout.sums[dataIndex]
  return column ? column.text(toNumber(record[dataIndex])) : ''
}
