import type { GoodsSpec, InitialStockRow } from '@/api/goods/types'
import { Dec } from '@/utils/decimal'
import { propertyCombinations } from './skuEntries'

/** An input cleared by the user holds '' or nothing at all. */
const isEmpty = (value: unknown) => value === '' || value === null || value === undefined

const round3 = (value: number | '') => (isEmpty(value) ? 0 : new Dec(value).toDecimalPlaces(3).toNumber())

/** After a quantity or unit cost was left: the total follows. */
export function leaveQuantityOrCost(row: InitialStockRow): InitialStockRow {
  const stock_num = isEmpty(row.stock_num) ? 0 : Number(row.stock_num)
  const cost_price = round3(row.cost_price)
  return { ...row, stock_num, cost_price, cost_amount: new Dec(stock_num).times(cost_price).toDecimalPlaces(3).toNumber() }
}

/**
 * After a total was left: the unit cost follows. Without a quantity there is
 * no unit cost to derive; the row keeps its unit cost and the total typed.
 */
export function leaveAmount(row: InitialStockRow): InitialStockRow {
  const cost_amount = round3(row.cost_amount)
  const stock_num = Number(row.stock_num) || 0
  if (!stock_num) return { ...row, cost_amount }
  return { ...row, cost_amount, cost_price: new Dec(cost_amount).div(stock_num).toDecimalPlaces(3).toNumber() }
}

export type StockField = 'stock_num' | 'cost_price' | 'cost_amount'

/** A batch setter: the value into every row, then each row as if that field was left. */
export function batchSetStock(rows: InitialStockRow[], field: StockField, value: number): InitialStockRow[] {
  return rows.map((row) => {
    const set = { ...row, [field]: value }
    return field === 'cost_amount' ? leaveAmount(set) : leaveQuantityOrCost(set)
  })
}

/** The rows of a warehouse: one without properties, else one per value combination. */
export function newStockRows(warehouseId: string, unit: string, specList: GoodsSpec[]): InitialStockRow[] {
  const combinations = propertyCombinations(specList)
  if (!combinations.length) return [{ warehouse_id: warehouseId, unit, cost_price: 0, cost_amount: 0, stock_num: 0 }]
  return combinations.map((skus) => ({
    warehouse_id: warehouseId,
    unit,
    name: skus.join('/'),
    skus,
    stock_num: '',
    cost_price: '',
    cost_amount: '',
  }))
}
