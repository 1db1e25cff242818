import { send } from '../send'
import type { AnyRecord, IdQuery, Rows, SaveQuery } from '../types'

const AREA = 'finance/subject/'

export interface SubjectImportQuery {
  code: string
  datas: AnyRecord[]
  direction: string
  name: string
  pid?: string
  remark?: string
  state?: number
  type?: string | number
}

export const subjectApi = {
  listSubject: (query: { tree?: boolean; type?: string | number } = {}) => send<Rows>(AREA + 'listSubject', query),
  saveSubject: (query: SaveQuery) => send<string>(AREA + 'saveSubject', query),
  deleteSubject: (query: IdQuery) => send(AREA + 'deleteSubject', query),
  importSubject: (query: SubjectImportQuery) => send(AREA + 'importSubject', query),
}
