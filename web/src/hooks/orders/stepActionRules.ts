/**
 * Which actions a transfer or an inventory count offers. Both are approved,
 * executed into stock documents, then completed; data only, as the trading kinds.
 */
import type { Viewer } from './actionRules'

export type StepKind = 'transfer' | 'invetak'

/** The fields the rules read. */
export interface StepDocument {
  _id?: string
  state?: number
  create_uid?: string
}

export type StepActionName = 'approve' | 'process' | 'complete' | 'edit' | 'delete'

export interface StepKindRules {
  kind: StepKind
  /** Permission prefix, as in "stock-transfer-approve". */
  prefix: string
  /** The editor's route. */
  createPath: string
}

export const STEP_KIND_RULES: Record<StepKind, StepKindRules> = {
  transfer: { kind: 'transfer', prefix: 'stock-transfer', createPath: '/stock/transfer/create' },
  invetak: { kind: 'invetak', prefix: 'stock-invetak', createPath: '/stock/invetak/create' },
}

const stateOf = (doc: StepDocument) => Number(doc.state ?? 0)

/** The visibility test of every action of one kind. */
export function stepVisibilityRules({
  prefix,
}: StepKindRules): Record<StepActionName, (doc: StepDocument, viewer: Viewer) => boolean> {
  // Approval, execution and completion are one right: administrators and "approve-orders-all" hold it.
  const approvers = [`${prefix}-approve`, 'approve-orders-all']
  return {
    approve: (doc, v) => stateOf(doc) === 0 && v.hasPermission(approvers),
    process: (doc, v) => stateOf(doc) === 1 && v.hasPermission(approvers),
    complete: (doc, v) => stateOf(doc) === 2 && v.hasPermission(approvers),
    edit: (doc, v) => stateOf(doc) === 0 && v.hasPermission(`${prefix}-create`),
    delete: (doc, v) => {
      const state = stateOf(doc)
      return (
        v.isAdmin() ||
        (v.isSelfOrAdmin(doc.create_uid) && state === 0) ||
        (v.hasPermission(['approve-orders-all', `${prefix}-delete`]) && state <= 1)
      )
    },
  }
}
