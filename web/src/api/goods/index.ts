import { EXPORT_FLAGS, PC_ORIGIN, V2, send } from '../send'
import type { AnyRecord, FileAnswer, ListQuery, Rows } from '../types'
import { brandActions } from './brand'
import { categoryActions } from './category'
import { propsActions } from './props'
import { unitsActions } from './units'

const AREA = 'goods/index/'

/** Fields the pickers add to read a goods with party prices or warehouse stock. */
export interface GoodsReadOptions {
  storeId?: string
  warehouseId?: string
  showStock?: boolean
  extFields?: string[] | string
}

export interface GoodsListQuery extends ListQuery, GoodsReadOptions {
  keyword?: string
  simple?: boolean
  cid?: string
  filterStockEmpty?: boolean
}

const goodsActions = {
  listGoods: (query: GoodsListQuery) => send<Rows>(AREA + 'listGoods', { ...query, ...PC_ORIGIN }),
  getGoods: (query: { goodsId: string } & GoodsReadOptions) => send<AnyRecord | null>(AREA + 'getGoods', query),
  /** Answers nothing when no goods has that code. */
  getGoodsByCode: (query: { code: string }) => send<AnyRecord | null>(AREA + 'getGoodsByCode', query),
  saveGoods: (query: { goodsId?: string; data: AnyRecord }) => send<string>(AREA + 'saveGoods', { ...query, ...V2 }),
  deleteGoods: (query: { goodsId: string }) => send(AREA + 'deleteGoods', query),
  exportGoods: (query: ListQuery) => send<FileAnswer>(AREA + 'exportGoods', { ...query, ...EXPORT_FLAGS }),
  importGoods: (query: { data: AnyRecord[] }) => send(AREA + 'importGoods', query),
}

/** Goods with their categories, brands, units and variant properties (规格属性). */
export const goodsApi = {
  ...goodsActions,
  ...categoryActions,
  ...brandActions,
  ...unitsActions,
  ...propsActions,
}
