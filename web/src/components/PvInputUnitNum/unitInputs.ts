import { Dec, toNumber } from '@/utils/decimal'
import { splitUnitQty, type GoodsUnit, type UnitPart } from '@/utils/unitQty'

/** One input per unit, the largest first; the base unit alone when the list is empty. */
export function unitInputsOf(value: unknown, units: readonly GoodsUnit[]): UnitPart[] {
  if (!units.length) return []
  const base = units.find((u) => Number(u.scale) === 1)?.unit ?? units[0].unit
  return splitUnitQty(toNumber(value), units, base)
}

/** The base quantity the inputs hold together, 3 decimals. */
export function unitInputsTotal(parts: readonly UnitPart[]): number {
  return parts
    .reduce((total, part) => total.plus(new Dec(toNumber(part.value)).times(part.scale)), new Dec(0))
    .toDecimalPlaces(3)
    .toNumber()
}
