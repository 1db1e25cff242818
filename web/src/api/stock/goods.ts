import { EXPORT_FLAGS, send } from '../send'
import type { AnyRecord, FileAnswer, ListQuery, Rows } from '../types'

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
  listGoods: (query: ListQuery) => send<Rows>(AREA + 'listGoods', query),
  listGoodsSkus: (query: ListQuery) => send<Rows>(AREA + 'listGoodsSkus', query),
  listGoodsStream: (query: ListQuery) => send<Rows>(AREA + 'listGoodsStream', query),
  exportGoods: (query: { ids?: string[] } & AnyRecord) => send<FileAnswer>(AREA + 'exportGoods', { ...query, ...EXPORT_FLAGS }),
  getGoodsDetail: (query: GoodsSkuQuery) => send<AnyRecord>(AREA + 'getGoodsDetail', query),
  getGoodsStockData: (query: GoodsSkuQuery & AnyRecord) => send<AnyRecord>(AREA + 'getGoodsStockData', query),
  getGoodsSkuStockData: (query: { allSku?: boolean; goodsId: string; warehouseId?: string } & AnyRecord) =>
    send<AnyRecord>(AREA + 'getGoodsSkuStockData', query),
  deleteGoods: (query: GoodsSkuQuery & { stockId?: string }) => send(AREA + 'deleteGoods', query),
  updateGoodsCostPrice: (query: { goodsId: string; costPrice: number; unit: string; unitScale: number }) =>
    send(AREA + 'updateGoodsCostPrice', query),
  updateGoodsStock: (query: { goodsId: string; warehouseId: string; stockData: StockRow[] }) =>
    send(AREA + 'updateGoodsStock', query),
}
