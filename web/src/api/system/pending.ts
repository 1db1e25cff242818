import { send } from '../send'
import type { AnyRecord, Rows } from '../types'

const AREA = 'system/pending/'

export interface ParkedDraft {
  _id: string
  data: AnyRecord
  remark?: string
  create_date: number
}

/** Parked drafts of document entry screens, kept per document kind. */
export const pendingApi = {
  listOrders: (query: { ordersType: string }) => send<Rows<ParkedDraft>>(AREA + 'listOrders', query),
  saveOrders: (query: { data: AnyRecord; ordersType: string; remark?: string; ordersId?: string }) =>
    send<string>(AREA + 'saveOrders', query),
  /** An empty `ordersId` removes every parked draft of the kind. */
  deleteOrders: (query: { ordersId: string; ordersType: string }) => send(AREA + 'deleteOrders', query),
}
