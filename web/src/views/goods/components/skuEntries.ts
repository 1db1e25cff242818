import { MAX_SKU_PER_UNIT, PRICE_KEYS, newSkuData, type GoodsSpec, type GoodsUnit, type SkuData } from '@/api/goods/types'
import { Dec } from '@/utils/decimal'
import { cartesianProduct } from '@/utils/tree'

/** Properties with values, in order; a property without values adds no combination. */
const valuedProperties = (specList: GoodsSpec[]) => specList.filter((property) => property.values.length)

/** The value combinations of the properties, earlier properties varying slowest; none without values. */
export function propertyCombinations(specList: GoodsSpec[]): string[][] {
  const properties = valuedProperties(specList)
  return properties.length ? cartesianProduct(properties.map((property) => property.values)) : []
}

/**
 * The entries after a change of properties or of per-variant pricing: one
 * base entry without variants, else one per combination, keeping the
 * prices of a base entry whose name is unchanged. Further units' entries go.
 */
export function restSku(entries: SkuData[], unit: string, specList: GoodsSpec[], diffPrice: boolean): SkuData[] {
  const combinations = propertyCombinations(specList)
  if (!diffPrice || !combinations.length) return [newSkuData(unit)]
  const byName = new Map(entries.filter((entry) => entry.unit === unit).map((entry) => [entry.name, entry]))
  return combinations.map((skus, zsort) => {
    const name = skus.join('/')
    const kept = byName.get(name) ?? { img: '', code: '', price: '', market_price: '', min_price: '', bid_price: '' }
    return { ...kept, skus, unit, name, scale: 1, zsort } as SkuData
  })
}

/** Prices × scale to three decimals; an empty price stays empty. */
const scaledPrice = (price: number | '', scale: number): number | '' =>
  price === '' || price === null || price === undefined ? '' : new Dec(price).times(scale).toDecimalPlaces(3).toNumber()

/** A further unit's own entries: one per base entry, its prices the base prices × scale. */
export function customUnitEntries(entries: SkuData[], baseUnit: string, unit: GoodsUnit): SkuData[] {
  return entries
    .filter((entry) => entry.unit === baseUnit)
    .map((entry) => {
      const { _id: _, sku_id: __, ...rest } = entry
      const copy: SkuData = { ...rest, unit: unit.unit, scale: unit.scale }
      for (const key of PRICE_KEYS) copy[key] = scaledPrice(entry[key], unit.scale)
      return copy
    })
}

/** Entries of the units still listed, base entries first, each with its unit's scale. */
export function entriesOfUnits(entries: SkuData[], unitList: GoodsUnit[]): SkuData[] {
  return unitList.flatMap((unit) =>
    entries.filter((entry) => entry.unit === unit.unit).map((entry) => ({ ...entry, scale: unit.scale })),
  )
}

/** The first `maxLimit` entries of every unit. */
export function trimToLimit(entries: SkuData[], maxLimit = MAX_SKU_PER_UNIT): SkuData[] {
  const seen = new Map<string, number>()
  return entries.filter((entry) => {
    const count = (seen.get(entry.unit) ?? 0) + 1
    seen.set(entry.unit, count)
    return count <= maxLimit
  })
}

export interface SkuCheck {
  /** The first failure's text; empty when every entry holds. */
  error: string
  /** Per unit, the indexes (within the unit) of entries without a valid wholesale price. */
  errRows: Record<string, number[]>
}

const isMissingPrice = (price: number | '') => price === '' || price === null || !(Number(price) >= 0)

/** The checks run before saving; the limit comes first, then the wholesale prices. */
export function validateSkus(entries: SkuData[], unitList: GoodsUnit[], maxLimit = MAX_SKU_PER_UNIT): SkuCheck {
  const errRows: Record<string, number[]> = {}
  for (const { unit } of unitList) {
    const ofUnit = entries.filter((entry) => entry.unit === unit)
    if (ofUnit.length > maxLimit) return { error: `商品单位价格条目最多允许${maxLimit}条，请适当移除`, errRows }
    const marked = ofUnit.flatMap((entry, index) => (isMissingPrice(entry.price) ? [index] : []))
    if (marked.length) errRows[unit] = marked
  }
  const error = Object.keys(errRows).length ? '商品单位价格条目有错误(批发价必填)，请检查' : ''
  return { error, errRows }
}
