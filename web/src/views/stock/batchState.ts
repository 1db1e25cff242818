/** How a batch's validity reads: its remaining days, its shown state, its warning level. */
import type { TraceGoods } from '@/api/stock/types'
import { formatUnitQty } from '@/utils/unitQty'
const DAY_MS = 86_400_000
const VALID = 1
const EXPIRED = 2

export const isExpired = (expireDate: number | null | undefined, now: number) => !!expireDate && expireDate < now

/** "~" without an expiry date, "已过期" once it is not ahead, else the days left rounded up. */
export function validityText(expireDate: number | null | undefined, now: number): string {
  if (!expireDate) return '~'
  if (expireDate <= now) return '已过期'
  return `${Math.ceil((expireDate - now) / DAY_MS)} 天`
}

/** A valid batch whose expiry date has passed shows as expired. */
export function shownBatchState(batch: { state: number; expire_date?: number | null }, now: number): number {
  return Number(batch.state) === VALID && isExpired(batch.expire_date, now) ? EXPIRED : Number(batch.state)
}

/** The list's red tag: voided, or due (stored as expired, or past its date). */
export function batchListTag(batch: { state: number; expire_date?: number | null }, now: number): string {
  if (Number(batch.state) === 3) return '已作废'
  if (Number(batch.state) === EXPIRED || isExpired(batch.expire_date, now)) return '已到期'
  return ''
}

export type ExpiryLevel = 'expired' | 'danger' | 'warn'

export const EXPIRY_COLORS: Record<ExpiryLevel, string> = { expired: 'red', danger: 'orange', warn: 'gold' }

/** A warning row's level: within half the goods' warning days is danger. */
export function expiryLevel(
  row: { expired?: boolean; residue_days?: number | null },
  warningDays: number | null | undefined,
): ExpiryLevel {
  if (row.expired) return 'expired'
  const days = row.residue_days
  if (Number(warningDays) > 0 && typeof days === 'number' && days <= Number(warningDays) / 2) return 'danger'
  return 'warn'
}

export function expiryText(row: { expired?: boolean; residue_days?: number | null }): string {
  if (row.expired) return '已过期'
  if (typeof row.residue_days !== 'number') return '有效期未知'
  return `剩余${row.residue_days}天`
}

/** A movement's direction; a record whose kind points the other way undoes that kind. */
export function movementText(record: { type: number; stk_type?: number | null }): string {
  const word = Number(record.type) > 0 ? '入库' : '出库'
  const direction = Number(record.type) > 0 ? 1 : -1
  return Math.sign(Number(record.stk_type)) === -direction ? word + '(撤销)' : word
}

/** A base quantity in the goods' display unit. */
export function displayQty(
  quantity: number,
  goods: Partial<Pick<TraceGoods, 'unit_list' | 'stock_unit' | 'unit'>> | undefined,
): string {
  return formatUnitQty(quantity, goods?.unit_list, goods?.stock_unit || goods?.unit || '')
}
