import { EXPORT_FLAGS, send } from '../send'
import type { Goods } from '../goods/types'
import type { AnyRecord, FileAnswer, ListQuery, Rows } from '../types'
import type { StockFlowEntry, StockRecord } from './types'

const AREA = 'stock/goods/'

export interface GoodsSkuQuery {
  goodsId: string
  goodsSkuId?: string
}

export interface StockRow {
  stock_id?: string
  sku_id: string
  unit: string
  warehouse_id: string
  /** Cents. */
  cost_price: number
  remain_count: number
}

export const stockGoodsApi = {
  listGoods: (query: ListQuery) => send<Rows<StockRecord>>(AREA + 'listGoods', query),
  listGoodsSkus: (query: ListQuery) => send<Rows<StockRecord>>(AREA + 'listGoodsSkus', query),
  listGoodsStream: (query: ListQuery) => send<Rows<StockFlowEntry>>(AREA + 'listGoodsStream', query),
  exportGoods: (query: { ids?: string[] } & AnyRecord) => send<FileAnswer>(AREA + 'exportGoods', { ...query, ...EXPORT_FLAGS }),
  getGoodsDetail: (query: GoodsSkuQuery) => send<Goods>(AREA + 'getGoodsDetail', query),
  /** The goods' stock per warehouse. */
  getGoodsStockData: (query: GoodsSkuQuery & ListQuery) => send<Rows<StockRecord>>(AREA + 'getGoodsStockData', query),
  /** The stock of each variant in one warehouse; with `allSku` the variants without a record too. */
  getGoodsSkuStockData: (query: { allSku?: boolean; goodsId: string; warehouseId?: string } & ListQuery) =>
    send<Rows<StockRecord>>(AREA + 'getGoodsSkuStockData', query),
  /** Zeroes the records of `stockId`, else the variant, else the goods; within `warehouseId` when sent. */
  deleteGoods: (query: GoodsSkuQuery & { stockId?: string; warehouseId?: string }) => send<void>(AREA + 'deleteGoods', query),
  updateGoodsCostPrice: (query: { goodsId: string; costPrice: number; unit: string; unitScale: number }) =>
    send<void>(AREA + 'updateGoodsCostPrice', query),
  updateGoodsStock: (query: { goodsId: string; warehouseId: string; stockData: StockRow[] }) =>
    send<void>(AREA + 'updateGoodsStock', query),
}
