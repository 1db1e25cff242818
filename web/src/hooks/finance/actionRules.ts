/**
 * Which actions a finance record offers, per kind. Data only: the hooks and the
 * lists read these tables, so a list and its detail can never disagree.
 */
import type { AnyRecord } from '@/api/types'
import type { Viewer } from '@/hooks/orders/actionRules'

export type { Viewer }

export type FinanceKind = 'receipt' | 'payment' | 'chargeoff' | 'transfer' | 'incpay'

export interface FinanceRules {
  /** Permission prefix, as in "receipt-orders-approve". */
  prefix: string
  /** The prepayment type that waits for charge-off, for receipts and payments. */
  prepayType?: number
  /** Vouchers void only with their delete code, and never a record the cloud made. */
  voidNeedsDeleteCode: boolean
}

export const FINANCE_RULES: Record<FinanceKind, FinanceRules> = {
  receipt: { prefix: 'receipt-orders', prepayType: 30, voidNeedsDeleteCode: false },
  payment: { prefix: 'payment-orders', prepayType: 40, voidNeedsDeleteCode: false },
  chargeoff: { prefix: 'chargeoff-orders', voidNeedsDeleteCode: false },
  transfer: { prefix: 'transf-orders', voidNeedsDeleteCode: false },
  incpay: { prefix: 'incpay-orders', voidNeedsDeleteCode: true },
}

export type FinanceAction = 'approve' | 'chargeoff' | 'delete'

export type FinanceVisibility = (doc: AnyRecord, viewer: Viewer) => boolean

const stateOf = (doc: AnyRecord) => Number(doc.state ?? 0)

/** An approved prepayment not used up yet ("待核销"). */
export const awaitsChargeoff = (rules: FinanceRules, doc: AnyRecord): boolean =>
  rules.prepayType !== undefined &&
  stateOf(doc) === 1 &&
  Number(doc.settle_type) === rules.prepayType &&
  doc.chargeoff_end !== true

/** The visibility test of every action of one kind. */
export function financeVisibility(rules: FinanceRules): Record<FinanceAction, FinanceVisibility> {
  const code = (action: string) => `${rules.prefix}-${action}`
  return {
    approve: (doc, v) => stateOf(doc) === 0 && v.hasPermission([code('approve'), 'approve-orders-all']),
    chargeoff: (doc) => awaitsChargeoff(rules, doc),
    delete: (doc, v) => {
      const state = stateOf(doc)
      if (rules.voidNeedsDeleteCode && (doc.preset || !v.hasPermission(code('delete')))) return false
      return (
        v.isAdmin() ||
        (v.isSelfOrAdmin(doc.create_uid) && state === 0) ||
        (v.hasPermission(['approve-orders-all', code('delete')]) && state <= 1)
      )
    },
  }
}
