import { Dec } from './decimal'

/** One unit of a goods: `scale` base units make one of it. */
export interface GoodsUnit {
  unit: string
  scale: number
  /** "(=12瓶)"; absent for the base unit. */
  desc?: string
}

export interface UnitPart {
  unit: string
  scale: number
  value: number
}

const isBlank = (value: unknown) => value === undefined || value === null || value === ''

/** Base units in one `unit`; a unit the list lacks is an error. */
export function unitScale(unit: string, units: readonly GoodsUnit[]): number {
  const found = units.find((u) => u.unit === unit)
  if (!found) throw new Error('单位不存在：' + unit)
  return Number(found.scale) || 1
}

/** A quantity in `unit` as base units, 3 decimals. */
export function toBaseQty<T>(qty: T, unit: string, units: readonly GoodsUnit[]): T | number {
  if (isBlank(qty) || !unit) return qty
  return new Dec(Number(qty)).times(unitScale(unit, units)).toDecimalPlaces(3).toNumber()
}

/** A base quantity in `unit`, 3 decimals. */
export function toUnitQty<T>(qty: T, unit: string, units: readonly GoodsUnit[]): T | number {
  if (isBlank(qty) || !unit) return qty
  return new Dec(Number(qty)).div(unitScale(unit, units)).toDecimalPlaces(3).toNumber()
}

/** A base quantity split over the units, largest first; the smallest unit takes the remainder. */
export function splitUnitQty(qty: unknown, units: readonly GoodsUnit[] | undefined, baseUnit: string): UnitPart[] {
  const n = Number(qty)
  if (isBlank(qty) || !Number.isFinite(n)) return [{ unit: baseUnit, scale: 1, value: 0 }]
  if (!units?.length) return [{ unit: baseUnit, scale: 1, value: n }]
  const sign = n < 0 ? -1 : 1
  const sorted = [...units].sort((a, b) => Number(b.scale) - Number(a.scale))
  let rest = new Dec(Math.abs(n))
  return sorted.map((u, i) => {
    const scale = Number(u.scale) || 1
    const part = i === sorted.length - 1 ? rest.div(scale) : rest.div(scale).floor()
    rest = rest.minus(part.times(scale))
    return { unit: u.unit, scale, value: part.times(sign).toDecimalPlaces(2).toNumber() }
  })
}

/** 14 bottles with a box of 12 read 1箱2瓶. */
export function formatMixedUnitQty(qty: unknown, units: readonly GoodsUnit[] | undefined, baseUnit: string): string {
  if (!units?.length) return `${qty ?? ''}${baseUnit}`
  const n = Number(qty)
  if (n === 0) return '0' + (baseUnit || units[0].unit)
  const parts = splitUnitQty(qty, units, baseUnit).filter((p) => p.value !== 0)
  return (n < 0 ? '-' : '') + parts.map((p) => `${Math.abs(p.value)}${p.unit}`).join('')
}

/** Never fails: anything it cannot split reads as the quantity and the unit. */
export function formatUnitQty(qty: unknown, units: readonly GoodsUnit[] | undefined, unit: string): string {
  try {
    if (Number(qty) === 0) return '0' + unit
    const list = units?.length ? units : [{ unit, scale: 1 }]
    const scale = unitScale(unit, list)
    return scale === 1 ? `${qty}${unit}` : formatMixedUnitQty(qty, list, unit)
  } catch {
    return `${qty ?? ''}${unit}`
  }
}

/** The customer's price of a goods for a unit of `scale` base units; 0 without one. */
export function storeUnitPrice(goods: { store_prices?: { price: number; scale?: number }[] }, scale = 1): number {
  const entry = goods.store_prices?.[0]
  if (!entry) return 0
  return new Dec(Number(entry.price) || 0)
    .div(Number(entry.scale) || 1)
    .times(scale)
    .toNumber()
}
