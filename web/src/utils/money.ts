import { Dec, toNumber } from './decimal'

/** Fen (hundredths of a yuan, up to one decimal) to yuan, kept to three decimals. */
export function centsToYuan(fen: unknown): number {
  return Number(new Dec(toNumber(fen)).div(100).toFixed(3))
}

/** Yuan to fen; one decimal of a fen survives, nothing is rounded to whole fen. */
export function yuanToCents(yuan: unknown): number {
  return roundNumber(new Dec(toNumber(yuan)).times(100).toNumber(), 1)
}

/**
 * Rounds the binary value as stored, not its shortest decimal text:
 * 1.005 is held slightly below 1.005 and becomes 1.00.
 */
export function roundNumber(value: unknown, digits = 3): number {
  return Number(toNumber(value).toFixed(digits)) || 0
}

export function roundMoney(value: unknown, digits = 2): number {
  return roundNumber(value, digits)
}

/** Fixed-point text; a trailing zero falls back to two decimals (1.2 → "1.20", 5 → "5.00"). */
export function toFixed(value: unknown, digits = 3): string {
  const n = toNumber(value)
  const text = n.toFixed(digits)
  return text.endsWith('0') ? n.toFixed(2) : text
}

export function cent2yuanToFixed(fen: unknown, digits = 3): string {
  return toFixed(centsToYuan(fen), digits)
}

/** part as a percentage of whole with two decimals; 0 when either is missing or zero. */
export function toPercent(part: unknown, whole: unknown): number {
  const p = toNumber(part)
  const w = toNumber(whole)
  if (!p || !w) return 0
  return Number(new Dec(p).times(100).div(w).toFixed(2))
}

const MONEY_KEY = /(price|money|amount)$/

type MoneyMapper = (value: any) => unknown

/** Replaces every own money field of a record (or of each record of a list) in place, one level deep. */
export function mapMoneyFields<T>(target: T, fn: MoneyMapper): T {
  if (typeof fn !== 'function') return target
  if (Array.isArray(target)) {
    target.forEach((item) => mapMoneyFields(item, fn))
    return target
  }
  if (target && typeof target === 'object') {
    const record = target as Record<string, unknown>
    for (const key of Object.keys(record)) {
      if (MONEY_KEY.test(key)) record[key] = fn(record[key])
    }
  }
  return target
}
