import type { BatchWarning } from '@/api/stock/types'

export type ExpiryLevel = 'expired' | 'danger' | 'warn'

export interface ExpiryTag {
  level: ExpiryLevel
  color: 'red' | 'orange' | 'gold'
  text: string
}

const COLORS: Record<ExpiryLevel, ExpiryTag['color']> = { expired: 'red', danger: 'orange', warn: 'gold' }

type ExpiryRow = Pick<BatchWarning, 'expired' | 'residue_days'> & { goods?: { bn_warning?: number | null } }

/** Expired; danger within half the goods' warning days; else a warning. */
export function expiryLevel(row: ExpiryRow): ExpiryLevel {
  if (row.expired) return 'expired'
  const warning = Number(row.goods?.bn_warning ?? 0)
  const days = row.residue_days
  if (warning > 0 && typeof days === 'number' && days <= warning / 2) return 'danger'
  return 'warn'
}

export function expiryTag(row: ExpiryRow): ExpiryTag {
  const level = expiryLevel(row)
  const text = row.expired ? '已过期' : typeof row.residue_days === 'number' ? `剩余${row.residue_days}天` : '有效期未知'
  return { level, color: COLORS[level], text }
}
