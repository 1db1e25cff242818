import type { EnumEntry } from './types'

export type PriceField = 'price' | 'bid_price' | 'market_price' | 'min_price' | 'cost_price'

export const PRICE_NAMES: readonly EnumEntry<PriceField>[] = [
  { name: '批发价', value: 'price' },
  { name: '进货价', value: 'bid_price' },
  { name: '零售价', value: 'market_price' },
  { name: '最低售价', value: 'min_price' },
  { name: '成本价', value: 'cost_price' },
]

export interface PriceLevelEntry extends EnumEntry {
  /** In tenths, 10 = full price; absent where the customer's own rate applies. */
  discountRate?: number
}

export const PRICE_LEVELS: readonly PriceLevelEntry[] = [
  { name: '标准售价', value: 0, discountRate: 10 },
  { name: '一级售价(8.5折)', value: 1, discountRate: 8.5 },
  { name: '二级售价(9折)', value: 2, discountRate: 9 },
  { name: '三级售价(9.5折)', value: 3, discountRate: 9.5 },
  { name: '自定义折扣', value: 9 },
]

export interface SpecPreset {
  name: string
  code: string
  values: readonly string[]
}

/** Offered before the company's own variant properties (规格属性). */
export const SPEC_PRESETS: readonly SpecPreset[] = [
  { name: '尺码', code: 'dimension', values: ['S', 'M', 'L', 'XL', 'XXL'] },
  { name: '颜色', code: 'color', values: ['红', '黄', '蓝', '绿'] },
  { name: '重量', code: 'weight', values: ['500g', '1kg', '2kg'] },
  { name: '大小', code: 'size', values: ['大', '中', '小'] },
]
