import type { TableColumnData } from '@arco-design/web-vue'

export interface ColumnSetting {
  key: string
  title: string
  show: boolean
  disabled: boolean
}

/** The key a column is known by: its data index, else a text title. */
export function columnKey(column: TableColumnData): string {
  if (column.dataIndex) return column.dataIndex
  return typeof column.title === 'string' ? column.title : ''
}

export function buildColumnSettings(columns: TableColumnData[], disabledKeys: string[]): ColumnSetting[] {
  return columns.map((column) => {
    const key = columnKey(column)
    return {
      key,
      title: typeof column.title === 'string' ? column.title : '',
      show: !(column as { hide?: boolean }).hide,
      disabled: disabledKeys.includes(key),
    }
  })
}

/** The columns to show, in the order of the settings. */
export function visibleColumns(columns: TableColumnData[], settings: ColumnSetting[]): TableColumnData[] {
  const shown: TableColumnData[] = []
  for (const setting of settings) {
    if (!setting.show) continue
    const column = columns.find((c) => columnKey(c) === setting.key)
    if (column) shown.push(column)
  }
  return shown
}

/** The width the table gives its check-box column. */
const SELECTION_WIDTH = 40

export interface TableScroll {
  x?: number | string
  y?: number | string
  minWidth?: number | string
}

/**
 * A table that scrolls sideways grows to hold every shown column at its width
 * or minimum width: once fixed widths fill it, a column of the rest would
 * otherwise get nothing.
 */
export function scrollHolding(
  scroll: TableScroll | undefined,
  columns: TableColumnData[],
  selectable: boolean,
): TableScroll | undefined {
  if (!scroll || !columns.some((column) => column.minWidth)) return scroll
  const needed = columns.reduce(
    (sum, column) => sum + Number(column.width ?? column.minWidth ?? 0),
    selectable ? SELECTION_WIDTH : 0,
  )
  const given = typeof scroll.minWidth === 'number' ? scroll.minWidth : 0
  return { ...scroll, minWidth: Math.max(given, needed) }
}
