import { send } from '../send'
import type { IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'deliver/template/'

export const deliverTemplateApi = {
  listTemplate: (query: ListQuery & { keyword?: string; state?: number }) => send<Rows>(AREA + 'listTemplate', query),
  saveTemplate: (query: SaveQuery) => send<string>(AREA + 'saveTemplate', query),
  deleteTemplate: (query: IdQuery) => send(AREA + 'deleteTemplate', query),
}
