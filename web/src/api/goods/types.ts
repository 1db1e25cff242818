/** Goods records as the cloud keeps them: money in fen (one decimal), quantities in base units. */

export interface GoodsUnit {
  unit: string
  /** Base units in one of this unit; 1 for the base unit. */
  scale: number
  /** "(=12瓶)"; absent for the base unit. */
  desc?: string
}

export interface GoodsSpec {
  name: string
  /** The property's code or id; empty for one typed in the editor. */
  code: string
  values: string[]
}

/** The four prices of an entry; empty while the editor holds a price not typed yet. */
export interface SkuPrices {
  price: number | ''
  market_price: number | ''
  min_price: number | ''
  bid_price: number | ''
}

export interface SkuData extends SkuPrices {
  _id?: string
  sku_id?: string
  /** The variant's values joined by "/"; empty without variants. */
  name: string
  skus?: string[]
  unit: string
  scale: number
  cost_price?: number
  code?: string
  img?: string
  zsort?: number
}

export interface InitialStockRow {
  warehouse_id: string
  unit: string
  name?: string
  skus?: string[]
  stock_num: number | ''
  /** Yuan in the editor, fen on save. */
  cost_price: number | ''
  /** Yuan; the cloud books `stock_num` × `cost_price`. */
  cost_amount: number | ''
}

export type TraceType = 0 | 1 | 2 | 3

export interface Goods {
  _id?: string
  goods_id?: string
  name: string
  code: string
  imgs: string[]
  img: string
  cids: string[]
  cid_names: string[]
  cid: string
  state: number
  remark: string
  unit: string
  unit_list: GoodsUnit[]
  unit_desc: string
  spec: string
  spec_list: GoodsSpec[]
  price: number
  market_price: number
  min_price: number
  bid_price: number
  cost_price?: number
  price_range_text: string
  brand_id: string
  brand_name: string
  supplier_id: string
  supplier_name: string
  producer: string
  weight: number
  volume: number
  warranty: number
  desc: string
  sku_datas: SkuData[]
  sku_count: number
  sku_diff_price: boolean
  stock_datas: InitialStockRow[]
  sales_unit: string
  purchase_unit: string
  stock_unit: string
  trace_type: TraceType
  sn_trace: boolean
  bn_trace: boolean
}

export const PRICE_KEYS = ['price', 'market_price', 'min_price', 'bid_price'] as const
export type PriceKey = (typeof PRICE_KEYS)[number]

export const MAX_SKU_PER_UNIT = 100

export const newSkuData = (unit = '件'): SkuData => ({
  name: '',
  unit,
  scale: 1,
  price: 0,
  market_price: 0,
  min_price: 0,
  bid_price: 0,
})

/** A new goods as the editor opens it. */
export function newGoods(): Goods {
  return {
    name: '',
    code: '',
    imgs: [],
    img: '',
    cids: [],
    cid_names: [],
    cid: '',
    state: 1,
    remark: '',
    unit: '',
    unit_list: [],
    unit_desc: '',
    spec: '',
    spec_list: [],
    price: 0,
    market_price: 0,
    min_price: 0,
    bid_price: 0,
    price_range_text: '',
    brand_id: '',
    brand_name: '',
    supplier_id: '',
    supplier_name: '',
    producer: '',
    weight: 0,
    volume: 0,
    warranty: 0,
    desc: '',
    sku_datas: [newSkuData()],
    sku_count: 1,
    sku_diff_price: false,
    stock_datas: [],
    sales_unit: '',
    purchase_unit: '',
    stock_unit: '',
    trace_type: 0,
    sn_trace: false,
    bn_trace: false,
  }
}

export const traceFlags = (type: TraceType) => ({ sn_trace: type === 1 || type === 3, bn_trace: type === 2 || type === 3 })
