import type { StockRecord } from '@/api/stock/types'

/** The stock detail page's filters, sent with every tab's read. */
export interface DetailFilters {
  goodsId: string
  goodsSkuId: string
  stockType: number | ''
  warehouseId: string
}

/** The goods fields the detail page and its tabs read. */
export type DetailGoods = Pick<
  StockRecord,
  '_id' | 'name' | 'img' | 'code' | 'unit' | 'unit_list' | 'spec' | 'spec_list' | 'trace_type'
> & {
  cost_price?: number
  stock_warning_enable?: boolean
  stock_threshold_max?: number
  stock_threshold_min?: number
}

/** The ledger tabs read the warehouse and the variant; the goods is theirs already. */
export const ledgerFilters = ({ warehouseId, goodsSkuId }: DetailFilters) => ({ warehouseId, goodsSkuId })
