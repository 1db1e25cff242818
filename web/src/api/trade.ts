import type { OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { EXPORT_FLAGS, PC_ORIGIN, send } from './send'
import type { BizInfo } from './store/types'
import type { Answer, FileAnswer, ListQuery, OrdersIdQuery, OrdersView, OrdersViewQuery, Rows, SaveOrdersQuery } from './types'

/** One other fee of a document, in cents. */
export interface ExtendFee {
  name: string
  money: number
  [field: string]: unknown
}

/** A delivery document linked to a sales order. */
export interface DeliverOrdersLink {
  _id: string
  [field: string]: unknown
}

/**
 * The header of a sales order, sales return, purchase order or purchase
 * return. Money in cents on the wire; older records may hold the fields
 * named in the comments instead, which the screens read as fallbacks.
 */
export interface TradeOrders {
  _id?: string
  orders_no: string
  orders_date: number
  /** Unset on a new document: counts as 0. */
  state?: number
  settle_state?: number
  /** Else `receiver_id`. */
  store_id?: string
  /** Else `receiver`. */
  store?: BizInfo
  receiver_id?: string
  receiver?: BizInfo
  supplier_id?: string
  supplier?: Partial<BizInfo>
  orders_goods: OrdersLine[]
  /** Else `orders_remark`. */
  remark: string
  orders_remark?: string
  create_remark?: string
  create_uid?: string
  create_uname?: string
  /** Else `sale_manid`. */
  create_mid?: string
  sale_manid?: string
  create_mname?: string
  approved_name?: string
  approved_uname?: string
  /** Else `orders_goods_count`. */
  goods_total_count: number
  orders_goods_count?: number
  /** Else `goods_total_money`. */
  goods_original_money: number
  goods_discount_money: number
  /** Else `orders_total_money`. */
  goods_total_money: number
  orders_extend_fee: number
  orders_extend_fees?: ExtendFee[]
  orders_discount_money: number
  orders_total_money: number
  settle_money?: number
  settle_discount_money?: number
  settle_chargeoff_money?: number
  onsettle_money?: number
  unsettle_money?: number
  /** Else a one-element list of `rel_stock_id`. */
  stock_orders_ids?: string[]
  rel_stock_id?: string
  settle_orders_ids?: string[]
  deliver_orders_ids?: string[]
  deliver_orders?: DeliverOrdersLink[]
  refund_orders_ids?: string[]
  has_trace?: boolean
  deliver_type?: number
  deliver_date?: number
  prepare_id?: string
  reason_type?: number
  reason_content?: string
  [field: string]: any
}

export interface ExportOrdersQuery extends ListQuery {
  /** Ids of the checked rows. */
  ordersIds?: string[]
  hasDetail?: boolean
  hasCostProfit?: boolean
}

export interface ApplyStockQuery extends OrdersIdQuery {
  warehouseId: string
  /** Sent by purchase documents. */
  warehouseName?: string
}

/** One partial update of a sales order; "deliver" carries `deliverType`, `deliverDate` and `bizInfo`. */
export interface OrdersUpdate {
  type: string
  [field: string]: unknown
}

export interface UpdateOrdersQuery extends OrdersIdQuery {
  upDatas: OrdersUpdate[]
}

/** The actions shared by sales orders, sales returns, purchase orders and purchase returns. */
export function createTradeOrdersApi(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows<TradeOrders>>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    exportOrders: (query: ExportOrdersQuery) => send<FileAnswer>(area + 'exportOrders', { ...query, ...EXPORT_FLAGS }),
    getOrders: (query: OrdersIdQuery) => send<TradeOrders>(area + 'getOrders', query),
    getOrdersView: (query: OrdersViewQuery) => send<OrdersView>(area + 'getOrdersView', { ...query, vtype: 'print' }),
    saveOrders: (query: SaveOrdersQuery<TradeOrders>) => send<string>(area + 'saveOrders', query),
    /** Voids the document. */
    deleteOrders: (query: OrdersIdQuery) => send<void>(area + 'deleteOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send<void>(area + 'approvedOrders', query),
    applyStockOrders: (query: ApplyStockQuery) => send<void>(area + 'applyStockOrders', query),
    /** Steps the document back. */
    cancelOrders: (query: OrdersIdQuery) => send<void>(area + 'cancelOrders', query),
    completeOrders: (query: OrdersIdQuery) => send<void>(area + 'completeOrders', query),
  }
}

/** A trading kind's requests; only sales orders deliver and take partial updates. */
export type TradeOrdersApi = ReturnType<typeof createTradeOrdersApi> & {
  deliverOrders?: (query: OrdersIdQuery) => Answer<void>
  updateOrders?: (query: UpdateOrdersQuery) => Answer<void>
}
