import { send } from '../send'
import type { IdQuery, Rows, SaveQuery } from '../types'

const AREA = 'finance/subject/'

/** One imported subject: always top level and enabled. */
export interface SubjectImportRow {
  name: string
  code: string | number
  direction: string
  pid: ''
  state: 1
  remark: ''
}

export interface SubjectImportQuery {
  type: string
  datas: SubjectImportRow[]
}

export const subjectApi = {
  listSubject: (query: { tree?: boolean; type?: string | number } = {}) => send<Rows>(AREA + 'listSubject', query),
  saveSubject: (query: SaveQuery) => send<string>(AREA + 'saveSubject', query),
  deleteSubject: (query: IdQuery) => send(AREA + 'deleteSubject', query),
  importSubject: (query: SubjectImportQuery) => send(AREA + 'importSubject', query),
}
