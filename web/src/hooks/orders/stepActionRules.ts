/**
 * Which actions a transfer or an inventory count offers and what each sends,
 * for the shared action runner. Both are approved, executed into stock
 * documents, then completed.
 */
import { invetakApi } from '@/api/stock/invetak'
import { stockTransferApi } from '@/api/stock/transfer'
import type { ActionRule, Viewer } from './actionRules'

export type StepKind = 'transfer' | 'invetak'

/** The fields the rules read. */
export interface StepDocument {
  _id?: string
  state?: number
  create_uid?: string
}

export type StepAction = 'approve' | 'process' | 'complete' | 'delete'

export interface StepKindRules {
  /** Permission prefix, as in "stock-transfer-approve". */
  prefix: string
  /** The editor's route. */
  createPath: string
  actions: Record<StepAction, ActionRule<StepDocument>>
  /** Editing opens the editor: no call of its own. */
  editable: (doc: StepDocument, viewer: Viewer) => boolean
}

const stateOf = (doc: StepDocument) => Number(doc.state ?? 0)

function stepKindRules(prefix: string, createPath: string, api: typeof stockTransferApi): StepKindRules {
  // Approval, execution and completion are one right: administrators and "approve-orders-all" hold it too.
  const approvers = [`${prefix}-approve`, 'approve-orders-all']
  const step = (state: number) => (doc: StepDocument, v: Viewer) => stateOf(doc) === state && v.hasPermission(approvers)
  return {
    prefix,
    createPath,
    actions: {
      approve: { visible: step(0), request: api.approvedOrders, message: '已审核通过', then: 'refresh' },
      process: { visible: step(1), request: api.processOrders, message: '已执行同步完成', then: 'refresh' },
      complete: { visible: step(2), request: api.completeOrders, message: '已标记完成', then: 'refresh' },
      delete: {
        visible: (doc, v) =>
          v.isAdmin() ||
          (v.isSelfOrAdmin(doc.create_uid) && stateOf(doc) === 0) ||
          (v.hasPermission(['approve-orders-all', `${prefix}-delete`]) && stateOf(doc) <= 1),
        request: api.deleteOrders,
        message: '单据已作废',
        then: 'close',
      },
    },
    editable: (doc, v) => stateOf(doc) === 0 && v.hasPermission(`${prefix}-create`),
  }
}

export const STEP_KIND_RULES: Record<StepKind, StepKindRules> = {
  transfer: stepKindRules('stock-transfer', '/stock/transfer/create', stockTransferApi),
  invetak: stepKindRules('stock-invetak', '/stock/invetak/create', invetakApi),
}
