/** Money in cents; quantities in the goods' base unit unless a unit is named. */
import type { GoodsSpec, GoodsUnit, TraceType } from '../goods/types'

/** A stock document: a stock-in, stock-out or correction, possibly made for a trading document. */
export interface StockOrders {
  _id: string
  orders_no: string
  orders_date: number
  /** Above 0 in, below 0 out, 0 a correction. */
  stk_type: number
  stk_name: string
  opt_type: number
  warehouse_id: string
  warehouse_name: string
  remark: string
  rel_orders_id: string
  rel_orders_no: string
  rel_orders_type: string
  biz_id: string
  biz_name: string
  biz_type: number
  rel_extend: { type?: string; name?: string } | null
  state: number
  create_uid: string
  create_uname: string
  approved_name: string
  create_time: number
  update_time: number
  /** Read with the document, not listed. */
  orders_goods?: StockLine[]
}

/** One line of a stock document, in the line's unit. */
export interface StockLine {
  _id: string
  line_id: string
  goods_id: string
  goods_sku_id: string
  goods_name: string
  goods_no: string
  goods_spec: string
  goods_img: string
  goods_unit: string
  unit_scale: number
  goods_cnt: number
  base_cnt: number
  goods_price: number
  total_money: number
  /** Only for members who may see cost. */
  cost_price?: number
  cost_amount?: number
  trace_type: number
  src_line_id: string
  remark: string
  snlist: Record<string, unknown>[] | null
  bnlist: Record<string, unknown>[] | null
}

/** The stock of one goods variant in one warehouse, with the goods fields a list shows. */
export interface StockRecord {
  /** Empty for a variant without a record in that warehouse yet. */
  stock_id: string
  /** The goods. */
  _id: string
  sku_id: string
  sku_name: string
  unit: string
  warehouse_id: string
  warehouse_name: string
  /** Available stock. */
  stock_num: number
  /** Physical stock. */
  remain_count: number
  holding_count: number
  cost_price: number
  cost_amount: number
  sales_amount: number
  profit_amount: number
  /** The variant is no longer among the goods' variants. */
  expire: boolean
  name: string
  img: string
  code: string
  trace_type: TraceType
  spec: string
  spec_list: GoodsSpec[]
  unit_list: GoodsUnit[]
  stock_unit: string
}

/** One movement of a goods' stock: a line of a stock document. */
export interface StockFlowEntry {
  /** The stock document. */
  _id: string
  orders_date: number
  orders_no: string
  warehouse_name: string
  opt_type: number
  rel_orders_id: string
  rel_orders_no: string
  rel_extend: { type?: string; name?: string } | null
  goods_cnt: number
  goods_unit: string
  /** The stock left after the movement. */
  diff_cnt: number
}

/** A goods-level warning row: the stock against the goods' thresholds. */
export interface GoodsWarning {
  _id: string
  sku_id: string
  name: string
  img: string
  code: string
  spec: string
  spec_list: GoodsSpec[]
  sku_name: string
  unit: string
  unit_list: GoodsUnit[]
  stock_num: number
  stock_warning_enable: boolean
  stock_threshold_max: number
  stock_threshold_min: number
}

/** The goods fields a batch or serial row carries. */
export interface TraceGoods {
  name: string
  img: string
  code: string
  spec: string
  unit: string
  unit_list: GoodsUnit[]
  stock_unit: string
  /** Days before expiry a batch is warned of. */
  bn_warning: number | null
}

/** A batch of a goods in one warehouse. */
export interface StockBatch {
  _id: string
  bn: string
  goods_id: string
  goods_sku_id: string
  warehouse_id: string
  warehouse_name: string
  supplier_name: string
  quantity: number
  prod_date: number | null
  period_num: number | null
  expire_date: number | null
  /** 1 in stock, 2 expired. */
  state: number
  create_time: number
  update_time: number
  goods: TraceGoods
}

/** A batch warning row. */
export interface BatchWarning extends StockBatch {
  expired: boolean
  residue_days?: number
}

/** A serial number of a goods. */
export interface StockSerial {
  _id: string
  sn: string
  state: number
  warehouse_id: string
  warehouse_name: string
  goods_id: string
  goods_sku_id: string
  bn: string
  batch_no: string
  goods_name: string
  goods_no: string
  goods_spec: string
  create_time: number
  update_time: number
  goods: TraceGoods
}

/** One movement of a batch or serial number. */
export interface TraceRecord {
  orders_id: string
  orders_no: string
  stk_type: number
  type: number
  create_time: number
  date: number
  warehouse_name: string | null
  quantity?: number
}

export interface BatchDetail extends StockBatch {
  /** The goods' other batches in the same warehouse. */
  sibling_batches: StockBatch[]
  records: TraceRecord[]
}

export interface SerialDetail extends StockSerial {
  records: TraceRecord[]
}

/** The serial number a scan found. */
export type FoundSerial = Pick<StockSerial, '_id' | 'sn' | 'state'>

/** A transfer or an inventory count, which the cloud executes into stock documents. */
export interface ExecutableOrders {
  _id?: string
  orders_no: string
  orders_date: number
  state?: number
  remark: string
  orders_goods: Record<string, unknown>[]
  [field: string]: unknown
}
