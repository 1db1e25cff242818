import Decimal from 'decimal.js'

/** Decimal arithmetic of the client: 20 significant digits, halves away from zero. */
export const Dec = Decimal.clone({ precision: 20, rounding: Decimal.ROUND_HALF_UP })

/** A loose input as a finite number: missing, empty or unreadable values count as 0. */
export function toNumber(value: unknown): number {
  if (value === null || value === undefined || value === '') return 0
  const n = Number(value)
  return Number.isFinite(n) ? n : 0
}
