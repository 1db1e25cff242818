import { send } from '../send'
import type { AnyRecord, Rows } from '../types'

const AREA = 'system/tag/'

export const tagApi = {
  listTag: (query: { type: string; showCount?: boolean; tree?: boolean }) => send<Rows>(AREA + 'listTag', query),
  getTag: (query: { tagId: string }) => send<AnyRecord>(AREA + 'getTag', query),
  saveTag: (query: { data: AnyRecord; tagId?: string }) => send<string>(AREA + 'saveTag', query),
  deleteTag: (query: { tagId: string }) => send(AREA + 'deleteTag', query),
}
