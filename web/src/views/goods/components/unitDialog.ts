import type { GoodsUnit } from '@/api/goods/types'

export interface FurtherUnitRow {
  unit: string
  scale?: number
  desc?: string
}

export interface UnitDialogResult {
  baseUnit: string
  unitList: GoodsUnit[]
  unitDesc: string
  salesUnit: string
  purchaseUnit: string
  stockUnit: string
}

/** What the editor opens the dialog with. */
export interface UnitDialogInput {
  baseUnit: string
  unitList: GoodsUnit[]
  salesUnit: string
  purchaseUnit: string
  stockUnit: string
}

export const MAX_FURTHER_UNITS = 2

/** The first failing check of the further units, row by row; empty when all hold. */
export function checkFurtherUnits(baseUnit: string, rows: FurtherUnitRow[]): string {
  if (!baseUnit) return '请选择基本单位'
  const seen = new Set<string>()
  for (const row of rows) {
    if (!row.unit) return '请选择辅助单位'
    if (row.unit === baseUnit) return '辅助单位不能与基本单位相同'
    if (seen.has(row.unit)) return '辅助单位不能重复'
    seen.add(row.unit)
    if (row.scale === undefined || row.scale === null) return '填写单位换算比值'
    if (Number(row.scale) === 1) return '辅助单位换算数量不能为1'
  }
  return ''
}

/** The base unit first at scale 1, then the further units with their "(=12瓶)". */
export function buildUnitResult(
  baseUnit: string,
  rows: FurtherUnitRow[],
  defaults: Pick<UnitDialogResult, 'salesUnit' | 'purchaseUnit' | 'stockUnit'>,
): UnitDialogResult {
  const unitList: GoodsUnit[] = [
    { unit: baseUnit, scale: 1 },
    ...rows.map((row) => ({ unit: row.unit, scale: Number(row.scale), desc: `(=${Number(row.scale)}${baseUnit})` })),
  ]
  const unitDesc = unitList.map((unit) => unit.unit + (unit.desc ?? '')).join(' / ')
  return { baseUnit, unitList, unitDesc, ...defaults }
}
