import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { Dec, toNumber } from '../decimal'
import { FormulaParser } from './FormulaParser'

export type FormulaRow = Record<string, any>
/** `inputChange` marks the column whose cell the user left last. */
export type FormulaColumn = Pick<ThemeColumn, 'name' | 'label' | 'valueFunc' | 'valueArgs' | 'valueType' | 'inputType'> & {
  inputChange?: boolean
}

export interface FormulaFunc {
  usings?: readonly string[]
  getValue: (row: FormulaRow, column: FormulaColumn) => unknown
}

// A Map, so that names such as "toString" typed into a layout are simply unknown.
const registry = new Map<string, FormulaFunc>()

export const formulaFuncs = {
  regFunc(name: string, usings: readonly string[] | undefined, getValue: FormulaFunc['getValue']): void {
    registry.set(name, { usings, getValue })
  },
  getFunc(name: string | undefined): FormulaFunc | undefined {
    return name ? registry.get(name) : undefined
  },
}

const YARD_IN_METRES = 0.9144

const isEmpty = (value: unknown) => value === undefined || value === null || value === ''
const dec = (value: unknown) => new Dec(toNumber(value))
const rounded = (value: InstanceType<typeof Dec>, digits: number) => value.toDecimalPlaces(digits).toNumber()

function expressionValue(row: FormulaRow, column: FormulaColumn): number {
  const expression = column.valueArgs ?? ''
  try {
    return rounded(new Dec(new FormulaParser(row).parse(expression)), 3)
  } catch {
    throw new Error(`字段[${column.label}]，计算错误：${expression}`)
  }
}

formulaFuncs.regFunc('comTotalMoneyFunc', ['goods_cnt', 'goods_price'], (row, column) =>
  column.valueArgs ? expressionValue(row, column) : rounded(dec(row.goods_cnt).times(dec(row.goods_price)), 3),
)

formulaFuncs.regFunc('comExpressionFunc', ['goods_cnt', 'goods_price'], (row, column) =>
  column.valueArgs ? expressionValue(row, column) : '',
)

formulaFuncs.regFunc('comGoodsOriPrice', ['goods_price'], (row) => {
  if (toNumber(row.goods_ori_price) === 0) row.goods_ori_price = row.goods_price
  return row.goods_ori_price
})

formulaFuncs.regFunc('comGoodsRateFunc', ['goods_ori_price', 'goods_price'], (row, column) => {
  if (column.inputChange) {
    if (isEmpty(row.goods_rate)) return 0
    row.goods_price = rounded(dec(row.goods_ori_price).times(dec(row.goods_rate)).div(100), 3)
    return row.goods_rate
  }
  const original = dec(row.goods_ori_price)
  return original.isZero() ? 0 : rounded(dec(row.goods_price).times(100).div(original), 2)
})

formulaFuncs.regFunc('bhGoodsCntFunc', undefined, (row) => {
  const items: unknown[] = Array.isArray(row.goods_cnt_items) ? row.goods_cnt_items : []
  if (!items.length) return row.goods_cnt
  return rounded(
    items.reduce<InstanceType<typeof Dec>>((sum, item) => sum.plus(dec(item)), new Dec(0)),
    2,
  )
})

formulaFuncs.regFunc('bhSizeCntFunc', ['goods_cnt'], (row) =>
  toNumber(row.goods_cnt) === 0 ? '0' : rounded(dec(row.goods_cnt).div(YARD_IN_METRES), 2),
)

formulaFuncs.regFunc('bhTotalMoneyFunc', ['goods_cnt', 'goods_price'], (row) =>
  rounded(dec(row.goods_cnt).times(dec(row.goods_price)).div(YARD_IN_METRES), 2),
)

formulaFuncs.regFunc('bhMa2MiCntFunc', ['goods_cnt'], (row) =>
  toNumber(row.goods_cnt) === 0 ? 0 : rounded(dec(row.goods_cnt).times(YARD_IN_METRES), 2),
)

formulaFuncs.regFunc('bhMiTotalMoneyFunc', ['goods_cnt', 'goods_price'], (row) =>
  rounded(dec(row.goods_cnt).times(dec(row.goods_price)).times(YARD_IN_METRES), 2),
)

formulaFuncs.regFunc('stPDDiffCntFunc', ['stock_cnt', 'goods_cnt'], (row) =>
  dec(row.goods_cnt).minus(dec(row.stock_cnt)).toNumber(),
)

/**
 * Gross = tare + net: the one of the pair edited last is kept (capped at the gross
 * weight) and the other is derived from it.
 */
function weightPart(row: FormulaRow, column: FormulaColumn, own: string, other: string): unknown {
  const weight = dec(row.weight)
  if (column.inputChange) {
    if (isEmpty(row[own])) return 0
    if (dec(row[own]).gte(weight)) {
      row[other] = 0
      return weight.toNumber()
    }
    row[other] = rounded(weight.minus(dec(row[own])), 2)
    return row[own]
  }
  return undefined
}

formulaFuncs.regFunc('sxFrameWeightFunc', ['weight', 'net_weight'], (row, column) => {
  const edited = weightPart(row, column, 'frame_weight', 'net_weight')
  if (edited !== undefined) return edited
  const weight = dec(row.weight)
  const net = dec(row.net_weight)
  if (weight.isZero() || net.isZero() || net.gte(weight)) return 0
  return rounded(weight.minus(net), 2)
})

formulaFuncs.regFunc('sxNetWeightFunc', ['weight'], (row, column) => {
  const edited = weightPart(row, column, 'net_weight', 'frame_weight')
  if (edited !== undefined) return edited
  const weight = dec(row.weight)
  return weight.isZero() ? 0 : rounded(weight.minus(dec(row.frame_weight)), 2)
})
