import {
  PRICE_KEYS,
  newGoods,
  traceFlags,
  type Goods,
  type GoodsSpec,
  type GoodsUnit,
  type SkuData,
  type TraceType,
} from '@/api/goods/types'
import { centsToYuan, yuanToCents } from '@/utils/money'
import { deepClone } from '@/utils/tree'

const pricesIn = <T extends object>(target: T, convert: (value: unknown) => number): T => {
  const copy = { ...target } as Record<string, unknown>
  for (const key of PRICE_KEYS) if (key in copy) copy[key] = convert(copy[key] === '' ? 0 : copy[key])
  return copy as T
}

/** A stored goods as the editor holds it: prices and opening costs in yuan, one entry and one unit at least. */
export function goodsToForm(record: Partial<Goods>): Goods {
  const form = { ...newGoods(), ...deepClone(record) } as Goods
  const goodsEntry: SkuData = {
    name: '',
    unit: form.unit,
    scale: 1,
    price: form.price,
    market_price: form.market_price,
    min_price: form.min_price ?? 0,
    bid_price: form.bid_price,
  }
  const entries = form.sku_datas?.length ? form.sku_datas : [goodsEntry]
  form.sku_datas = entries.map((entry) => pricesIn(entry, centsToYuan))
  if (!form.unit_list?.length) form.unit_list = [{ unit: form.unit, scale: 1 }]
  form.sku_diff_price = Boolean(form.sku_diff_price) || form.sku_datas.length > form.unit_list.length
  form.stock_datas = (form.stock_datas ?? []).map((row) => ({ ...row, cost_price: centsToYuan(row.cost_price) }))
  Object.assign(form, traceFlags(form.trace_type))
  return form
}

/** "12.5" or "10~30": the lowest and highest wholesale price of the base entries. */
export function priceRangeText(entries: SkuData[], unit: string): string {
  const prices = entries.filter((entry) => entry.unit === unit).map((entry) => Number(entry.price) || 0)
  if (!prices.length) return ''
  const low = Math.min(...prices)
  const high = Math.max(...prices)
  return low === high ? String(low) : `${low}~${high}`
}

export interface SaveOptions {
  goodsId: string
  /** The opening-stock switch. */
  withStock: boolean
}

/** The record sent on save, built on a copy: the form keeps its yuan. */
export function formToRecord(form: Goods, { goodsId, withStock }: SaveOptions): Goods {
  const record = deepClone(form)
  record.goods_id = goodsId
  record.unit = record.unit.trim()
  if (!record.unit_list.length) record.unit_list = [{ unit: record.unit, scale: 1 }]
  if (record.imgs.length) record.img = record.imgs[0]
  if (record.sku_datas.filter((entry) => entry.unit === record.unit).length > 1) {
    record.price_range_text = priceRangeText(record.sku_datas, record.unit)
  }
  record.sku_datas = record.sku_datas.map((entry) => {
    const saved = pricesIn(entry, yuanToCents)
    if (!goodsId) {
      delete saved._id
      delete saved.sku_id
    }
    return saved
  })
  const first = record.sku_datas[0]
  for (const key of PRICE_KEYS) record[key] = Number(first?.[key] ?? 0)
  record.sku_count = record.sku_datas.length
  record.stock_datas =
    withStock && record.stock_datas.length
      ? record.stock_datas.map((row) => ({ ...row, cost_price: yuanToCents(row.cost_price) }))
      : []
  record.trace_type = (Number(record.trace_type) || 0) as TraceType
  Object.assign(record, traceFlags(record.trace_type))
  return record
}

/** Choosing the single base unit: the unit list's first entry and every base entry follow. */
export function applyBaseUnit(form: Goods, unit: string): void {
  if (form.unit_list.length) form.unit_list[0] = { unit, scale: 1 }
  else form.unit_list.push({ unit, scale: 1 })
  form.unit = unit
  for (const entry of form.sku_datas) if (entry.scale === 1 || entry.scale === undefined) entry.unit = unit
}

/** What the properties dialog hands over, applied: one property of one value is plain text. */
export function applyPropertyList(form: Goods, specList: GoodsSpec[]): void {
  if (specList.length === 1 && specList[0].values.length === 1) {
    form.spec = specList[0].values[0]
    form.spec_list = []
    return
  }
  form.spec = specList.length ? '' : form.spec
  form.spec_list = specList
}

/** "颜色(2) | 尺码(3)". */
export const propertySummary = (specList: GoodsSpec[]) =>
  specList.map((property) => `${property.name}(${property.values.length})`).join(' | ')

export const unitsText = (unitList: GoodsUnit[]) => unitList.map((unit) => unit.unit + (unit.desc ?? '')).join(' / ')
