/**
 * Which actions a delivery document offers: data the list and detail read.
 * The cloud enforces the same rules; rights the permission catalogue lacks
 * (completing, cancelling waybills, express templates) are the
 * administrator's until it gains them.
 */
import type { AnyRecord } from '@/api/types'
import type { Viewer } from './actionRules'

export type DeliverAction = 'approve' | 'complete' | 'print' | 'edit' | 'void' | 'cancelExpress'

export interface DeliverDoc {
  state?: number
  create_uid?: string
  express_rets?: unknown[]
}

const APPROVERS = ['deliver-orders-approve', 'approve-orders-all']
const VOIDERS = ['approve-orders-all', 'deliver-orders-delete']

const stateOf = (doc: DeliverDoc) => Number(doc.state ?? 0)
const hasWaybills = (doc: DeliverDoc) => (doc.express_rets?.length ?? 0) > 0

export const DELIVER_RULES: Record<DeliverAction, (doc: DeliverDoc, viewer: Viewer) => boolean> = {
  approve: (doc, v) => stateOf(doc) === 0 && v.hasPermission(APPROVERS),
  complete: (doc, v) => stateOf(doc) === 1 && v.isAdmin(),
  print: (doc, v) => stateOf(doc) >= 1 && v.hasPermission('deliver-orders-print'),
  edit: (doc, v) => stateOf(doc) < 2 && ((v.isSelfOrAdmin(doc.create_uid) && stateOf(doc) === 0) || v.hasPermission(APPROVERS)),
  // Voiding cancels the waybills first, which takes the cancel right.
  void: (doc, v) =>
    v.isAdmin() ||
    (!hasWaybills(doc) &&
      ((v.isSelfOrAdmin(doc.create_uid) && stateOf(doc) === 0) || (v.hasPermission(VOIDERS) && stateOf(doc) <= 1))),
  cancelExpress: (_doc, v) => v.isAdmin(),
}

export const offeredActions = (doc: DeliverDoc, viewer: Viewer): DeliverAction[] =>
  (Object.keys(DELIVER_RULES) as DeliverAction[]).filter((name) => DELIVER_RULES[name](doc, viewer))

export const DELIVER_TOOLBAR_CODES = { print: 'deliver-orders-print', create: 'deliver-orders-create' } as const

export const MAX_PRINT_BATCH = 10

/** Why the checked documents cannot go to the waybill dialog; empty when they can. */
export function printGuard(rows: DeliverDoc[]): string {
  if (!rows.length) return '请勾选要打印的发货单据！'
  if (rows.length > MAX_PRINT_BATCH) return '批量打印，允许最多10条'
  if (rows.some((row) => stateOf(row) === 0)) return '含有未审核的单据，请重新选择'
  return ''
}

/** 收件信息 as the list shows it: the name and, in brackets, the contact. */
export function receiverName(man: AnyRecord | undefined): string {
  const { name = '', contact = '' } = man ?? {}
  return name && contact ? `${name} (${contact})` : name || contact
}

/** 重量/体积 as the lists show it: weight + " / " + volume, missing parts blank. */
export const weightAndVolume = (row: AnyRecord) => `${row.weight ?? ''} / ${row.volume ?? ''}`
