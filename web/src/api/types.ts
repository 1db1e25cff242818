import type { CloudResult, ListResult } from '@/http'

export type AnyRecord = Record<string, any>

/** The promise of an action's answer; callers read its `data`. */
export type Answer<T = unknown> = Promise<CloudResult<T>>

/** A list answer: the rows, or one page of them with the total. */
export type Rows<T = AnyRecord> = ListResult<T>

/** A spreadsheet made by the cloud, to be downloaded and saved. */
export interface FileAnswer {
  fileUrl: string
  fileName: string
}

/** A list request: page fields and the screen's filters. */
export interface ListQuery {
  pageNo?: number
  pageSize?: number
  [filter: string]: any
}

export interface OrdersIdQuery {
  ordersId: string
}

/** Saving a document: `ordersId` empty creates it. */
export interface SaveOrdersQuery<T = AnyRecord> {
  data: T
  ordersId?: string
}

export interface IdQuery {
  id: string
}

/** Saving master data: `id` empty creates it. */
export interface SaveQuery<T = AnyRecord> {
  data: T
  id?: string
}

export interface IdsQuery {
  ids: string[]
}

export interface SortQuery {
  sortIds: string[]
}

/** Reading a document's print view with the chosen print template. */
export interface OrdersViewQuery {
  ordersId: string
  vtplId?: string
}

/** The print view of a document. */
export interface OrdersView {
  company: AnyRecord
  bizInfo?: AnyRecord
  orders: AnyRecord
  themeSet: AnyRecord
}
