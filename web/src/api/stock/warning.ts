import { send } from '../send'
import type { ListQuery, Rows } from '../types'
import type { BatchWarning, GoodsWarning } from './types'

const AREA = 'stock/warning/'

export interface GoodsWarnQuery {
  goodsId?: string
  cateId?: string
  enableWarn: boolean
  thresholdMax?: number
  thresholdMin?: number
}

export const stockWarningApi = {
  listGoodsWarn: (query: ListQuery) => send<Rows<GoodsWarning>>(AREA + 'listGoodsWarn', query),
  listBatchWarn: (query: ListQuery) => send<Rows<BatchWarning>>(AREA + 'listBatchWarn', query),
  updateGoodsWarn: (query: GoodsWarnQuery) => send<void>(AREA + 'updateGoodsWarn', query),
}
