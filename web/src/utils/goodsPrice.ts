import { Dec, toNumber } from './decimal'
import { centsToYuan } from './money'
import { storeUnitPrice, type GoodsUnit } from './unitQty'

export type PriceField = 'price' | 'bid_price' | 'cost_price' | string

const PRICE_KEYS = ['price', 'market_price', 'bid_price', 'min_price', 'cost_price'] as const

/** The five prices of a variant, in cents. */
export type VariantPrices = Record<(typeof PRICE_KEYS)[number], number>

export interface SkuEntry extends Partial<VariantPrices> {
  _id: string
  /** The variant's values joined with "/", in property order. */
  name: string
  unit: string
  /** The variant's stock, answered when a warehouse is sent. */
  stock_num?: number
}

export interface PickerGoods extends Partial<VariantPrices> {
  _id: string
  unit: string
  scale?: number
  unit_list?: GoodsUnit[]
  sku_datas?: SkuEntry[]
  /** Each variant has its own prices. */
  sku_diff_price?: boolean
  spec_list?: { name: string; values: string[] }[]
  is_store_price?: boolean
  store_prices?: { price: number; scale?: number }[]
  last_price?: number
  last_bid_price?: number
}

export interface PartyInfo {
  _id?: string
  name?: string
  type?: string
  discount_rate?: number
}

export interface PriceOption {
  type: string
  name: string
  price: number
}

const round3 = (value: InstanceType<typeof Dec>) => value.toDecimalPlaces(3).toNumber()
const discountRate = (party?: PartyInfo) => toNumber(party?.discount_rate)

/** The price options a variant offers for the picker's price field, prices in cents. */
export function priceOptions(
  field: PriceField,
  goods: PickerGoods,
  variant: VariantPrices & { scale: number },
  party?: PartyInfo,
): PriceOption[] {
  const options: PriceOption[] = []
  const add = (type: string, name: string, price: number) => options.push({ type, name, price })
  const scale = variant.scale || 1
  if (field === 'price') {
    if (toNumber(variant.market_price) > 0) add('mp', '零售价', variant.market_price)
    add('xp', '批发价', variant.price)
    const rate = discountRate(party)
    if (rate > 0) add('dp', '等级价', round3(new Dec(toNumber(variant.price)).times(rate).div(100)))
    if (goods.is_store_price) add('sp', '指定价', storeUnitPrice(goods, scale))
    if (toNumber(goods.last_price) > 0) add('lp', '最后售价', round3(new Dec(toNumber(goods.last_price)).times(scale)))
  } else if (field === 'bid_price') {
    add('jp', '进货价', variant.bid_price)
    if (toNumber(goods.last_bid_price) > 0) add('lp', '最后进价', round3(new Dec(toNumber(goods.last_bid_price)).times(scale)))
  } else if (field === 'cost_price') {
    add('cp', '成本价', variant.cost_price)
    add('jp', '进货价', variant.bid_price)
    add('xp', '销售价', variant.price)
  }
  return options
}

export function defaultPriceType(field: PriceField, goods: PickerGoods, party?: PartyInfo): string {
  if (field === 'price') {
    if (goods.is_store_price) return 'sp'
    return discountRate(party) > 0 ? 'dp' : 'xp'
  }
  if (field === 'bid_price') return 'jp'
  if (field === 'cost_price') return 'cp'
  return 'mp'
}

/** The chosen option's price, or the variant's own price field when it offers no such option. */
export function chosenPrice(options: PriceOption[], type: string, variant: Record<string, any>, field: PriceField): number {
  return options.find((o) => o.type === type)?.price ?? toNumber(variant[field])
}

export interface ResolvedVariant extends VariantPrices {
  sku_id: string
  unit: string
  scale: number
  resolved: boolean
}

function pricesOf(source: Partial<VariantPrices>, scale = 1): VariantPrices {
  const prices = {} as VariantPrices
  for (const key of PRICE_KEYS) prices[key] = round3(new Dec(toNumber(source[key])).times(scale))
  return prices
}

function unitOf(goods: PickerGoods, unit: string): GoodsUnit | undefined {
  if (unit === goods.unit) return { unit, scale: 1 }
  return goods.unit_list?.find((u) => u.unit === unit)
}

/**
 * The price entry of the chosen values and unit, else the unit's first entry, else the
 * goods' own prices times the unit's scale; nothing found leaves the variant unresolved.
 */
export function resolveVariant(goods: PickerGoods, skus: string[], unit: string, scale: number): ResolvedVariant {
  const entries = goods.sku_datas ?? []
  const name = skus.join('/')
  const entry = entries.find((e) => e.name === name && e.unit === unit) ?? entries.find((e) => e.unit === unit)
  const goodsUnit = unitOf(goods, unit)
  if (entry) {
    const prices = pricesOf(entry)
    // Cost is kept per goods, not per variant: an entry without one takes the goods' cost at its unit.
    if (!prices.cost_price) prices.cost_price = pricesOf(goods, Number(goodsUnit?.scale) || 1).cost_price
    return { ...prices, sku_id: entry._id, unit, scale, resolved: true }
  }
  if (goodsUnit) {
    const unitScale = Number(goodsUnit.scale) || 1
    return { ...pricesOf(goods, unitScale), sku_id: '', unit, scale: unitScale, resolved: true }
  }
  return { ...pricesOf({}), sku_id: '', unit, scale, resolved: false }
}

/**
 * With separate prices per variant, a value is offered only when some price entry carries
 * it together with the other values already chosen.
 */
export function isSkuValueEnabled(goods: PickerGoods, propIndex: number, value: string, chosen: string[]): boolean {
  if (!goods.sku_diff_price) return true
  return (goods.sku_datas ?? []).some((entry) => {
    const parts = entry.name.split('/')
    if (parts[propIndex] !== value) return false
    return chosen.every((v, i) => i === propIndex || !v || parts[i] === v)
  })
}

export interface PickedRecord {
  unit: string
  skus?: string[]
  goods_num: number
  main_price: number
  goods_price: number
  gift?: boolean
  [field: string]: any
}

const sameChoice = (a: PickedRecord, b: PickedRecord) =>
  a.unit === b.unit && (a.skus ?? []).join('/') === (b.skus ?? []).join('/') && !!a.gift === !!b.gift

/** "加入" and "赠品": the same unit and values add 1, a gift only to a gift; a sold record takes the new price. */
export function addPicked(list: PickedRecord[], record: PickedRecord): PickedRecord[] {
  const next = record.gift ? { ...record, main_price: 0, goods_price: 0 } : record
  const index = list.findIndex((r) => sameChoice(r, next))
  if (index < 0) return [...list, { ...next, goods_num: 1 }]
  const merged = { ...list[index], goods_num: toNumber(list[index].goods_num) + 1 }
  if (!next.gift) Object.assign(merged, { main_price: next.main_price, goods_price: next.goods_price })
  return list.map((r, i) => (i === index ? merged : r))
}

/** A goods row's price as the dialog shows it: the price field less the party's discount. */
export function rowMainPrice(row: Record<string, any>, field: PriceField, party?: PartyInfo): number {
  const price = toNumber(row[field])
  const rate = discountRate(party)
  return rate > 0 ? round3(new Dec(price).times(rate).div(100)) : price
}

/**
 * A quantity typed on a row without variants: 0 unpicks it, one record takes it, none
 * picks the row at the price it shows, several are left alone.
 */
export function pickByQuantity(picked: PickedRecord[], row: Record<string, any>, qty: number): PickedRecord[] {
  if (qty === 0) return []
  if (picked.length === 1) return [{ ...picked[0], goods_num: qty }]
  if (picked.length > 1) return picked
  const { sku_datas: _, ...fields } = row
  return [
    {
      ...fields,
      sku_id: '',
      remark: '',
      unit: row.unit,
      goods_num: qty,
      main_price: row.main_price,
      goods_price: centsToYuan(row.main_price),
    },
  ]
}
