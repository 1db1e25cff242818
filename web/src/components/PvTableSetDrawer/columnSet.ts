import {
  INDUSTRY_THEME_COLUMNS,
  isColumnShown,
  ORDERS_GOODS_COLUMNS,
  type IndustryColumns,
  type ThemeColumn,
} from '@/api/enums/ordersColumns'

/** The catalogue under "系统预设", then each industry group, less what is shown. */
export function offeredColumnGroups(shown: readonly ThemeColumn[]): IndustryColumns[] {
  return [{ name: '系统预设', columns: ORDERS_GOODS_COLUMNS }, ...INDUSTRY_THEME_COLUMNS].map((group) => ({
    name: group.name,
    columns: group.columns.filter((column) => !isColumnShown(shown, column)),
  }))
}

/** Where an added column would replace a shown one of the same field; -1 when it is simply appended. */
export function sameFieldIndex(shown: readonly ThemeColumn[], column: ThemeColumn): number {
  return shown.findIndex((c) => c.name === column.name)
}

export function withColumn(shown: readonly ThemeColumn[], column: ThemeColumn, replaceAt: number): ThemeColumn[] {
  const copy = { ...column }
  return replaceAt < 0 ? [...shown, copy] : shown.map((c, i) => (i === replaceAt ? copy : c))
}

/** A system column stays: the table needs it. */
export function withoutColumn(shown: readonly ThemeColumn[], index: number): ThemeColumn[] {
  if (shown[index]?.disabled) throw new Error('系统预设，禁止移除')
  return shown.filter((_, i) => i !== index)
}
