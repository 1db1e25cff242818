import { send } from '../send'
import type { IdQuery, Rows } from '../types'
import type { BatchDetail, FoundSerial, SerialDetail, StockBatch, StockSerial } from './types'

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
  /** A column, or a column and "asc"/"desc". */
  sortField?: string | [string, string]
  /** "normal" or "expire". */
  type?: string
}

export interface SerialListQuery extends TraceQuery {
  pageNo?: number
  pageSize?: number
  state?: number | number[]
}

export const traceApi = {
  listBatch: (query: BatchListQuery) => send<Rows<StockBatch>>(AREA + 'listBatch', query),
  listSerialNo: (query: SerialListQuery) => send<Rows<StockSerial>>(AREA + 'listSerialNo', query),
  /** The batch of exactly that number, or null. */
  queryBatch: (query: TraceQuery) => send<StockBatch | null>(AREA + 'queryBatch', query),
  /** The serial number scanned, or null. */
  querySerialNo: (query: TraceQuery) => send<FoundSerial | null>(AREA + 'querySerialNo', query),
  getBatchDetail: (query: IdQuery) => send<BatchDetail>(AREA + 'getBatchDetail', query),
  getSerialDetail: (query: IdQuery) => send<SerialDetail>(AREA + 'getSerialDetail', query),
}
