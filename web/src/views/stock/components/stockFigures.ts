import { TRACE_TYPES } from '@/api/enums/stock'
import type { StockRecord } from '@/api/stock/types'
import { cent2yuanToFixed } from '@/utils/money'
import { formatMixedUnitQty, formatUnitQty } from '@/utils/unitQty'

/** A stock figure in the base unit; nothing reads "0". */
export const plainQty = (qty: unknown, unit = '') => (Number(qty) ? `${qty}${unit}` : '0')

/** A stock figure mixed over the goods' units; nothing reads "0". */
export const mixedQty = (qty: unknown, row: Pick<StockRecord, 'unit_list' | 'unit'>) =>
  Number(qty) ? formatMixedUnitQty(qty, row.unit_list, row.unit) : '0'

/** The list's quantity in the display unit, "0瓶" included. */
export const displayQty = (row: Pick<StockRecord, 'stock_num' | 'unit_list' | 'stock_unit' | 'unit'>) =>
  formatUnitQty(row.stock_num ?? 0, row.unit_list, row.stock_unit || row.unit)

export const yuan = (cents: unknown) => cent2yuanToFixed(cents)

/** Money columns of the lists: yuan with 2 decimals. */
export const yuan2 = (cents: unknown) => cent2yuanToFixed(cents, 2)

/** SN, BN or BS after a traced goods' name. */
export const traceMark = (traceType: unknown) => TRACE_TYPES.find((entry) => entry.value === Number(traceType))?.tag ?? ''

/** The stock detail page of a goods, or of one variant. */
export const stockDetailPath = (goodsId: string, skuId?: string) => '/stock/goods/detail/' + goodsId + (skuId ? '/' + skuId : '')
