import { EXPORT_FLAGS, PC_ORIGIN, send } from './send'
import type { BizInfo } from './store/types'
import type { AnyRecord, FileAnswer, ListQuery, OrdersIdQuery, OrdersView, OrdersViewQuery, Rows, SaveOrdersQuery } from './types'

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
  orders_goods: AnyRecord[]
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
  orders_extend_fees?: AnyRecord[]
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
  deliver_orders?: AnyRecord[]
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

/** The actions shared by sales orders, sales returns, purchase orders and purchase returns. */
export function createTradeOrdersApi<T = TradeOrders>(area: string) {
  return {
    listOrders: (query: ListQuery) => send<Rows<T>>(area + 'listOrders', { ...query, ...PC_ORIGIN }),
    exportOrders: (query: ExportOrdersQuery) => send<FileAnswer>(area + 'exportOrders', { ...query, ...EXPORT_FLAGS }),
    getOrders: (query: OrdersIdQuery & AnyRecord) => send<T>(area + 'getOrders', query),
    getOrdersView: (query: OrdersViewQuery) => send<OrdersView>(area + 'getOrdersView', { ...query, vtype: 'print' }),
    saveOrders: (query: SaveOrdersQuery<T>) => send<string>(area + 'saveOrders', query),
    /** Voids the document. */
    deleteOrders: (query: OrdersIdQuery) => send(area + 'deleteOrders', query),
    approvedOrders: (query: OrdersIdQuery) => send(area + 'approvedOrders', query),
    applyStockOrders: (query: ApplyStockQuery) => send(area + 'applyStockOrders', query),
    /** Steps the document back. */
    cancelOrders: (query: OrdersIdQuery) => send(area + 'cancelOrders', query),
    completeOrders: (query: OrdersIdQuery) => send(area + 'completeOrders', query),
  }
}
