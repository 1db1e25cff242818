import { send } from '../send'
import type { AnyRecord, IdQuery, Rows } from '../types'

const AREA = 'stock/trace/'

export interface TraceQuery {
  goodsId?: string
  goodsSkuId?: string
  warehouseId?: string
  keyword?: string
}

export interface BatchListQuery extends TraceQuery {
  pageSize?: number
  showGoods?: boolean
  sortField?: string
  /** "normal" or "expire". */
  type?: string
}

export interface SerialListQuery extends TraceQuery {
  pageNo?: number
  pageSize?: number
  state?: number | number[]
}

export const traceApi = {
  listBatch: (query: BatchListQuery) => send<Rows>(AREA + 'listBatch', query),
  listSerialNo: (query: SerialListQuery) => send<Rows>(AREA + 'listSerialNo', query),
  queryBatch: (query: TraceQuery) => send<Rows>(AREA + 'queryBatch', query),
  querySerialNo: (query: TraceQuery) => send<Rows>(AREA + 'querySerialNo', query),
  getBatchDetail: (query: IdQuery) => send<AnyRecord>(AREA + 'getBatchDetail', query),
  getSerialDetail: (query: IdQuery) => send<AnyRecord>(AREA + 'getSerialDetail', query),
}
