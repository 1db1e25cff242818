/**
 * Goods rows of a spreadsheet import: the unit syntax 箱(=12瓶) and the
 * checks that a goods with its further units and 规格型号 models is
 * complete. Shared by the goods, customer and document-line imports.
 */

export interface ParsedUnit {
  /** The unit's own name, what precedes the parenthesis. */
  name: string
  /** How many base units one of this unit holds; 1 for a plain name. */
  ratio: number
  /** The base unit named inside the parenthesis; empty for a plain name. */
  base: string
}

/** One sheet row as the goods checks see it. */
export interface GoodsRow {
  /** The sheet's own row number. */
  row: number
  name: string
  spec: string
  unit: string
}

const OPENING = /[(（]/
const WITH_BASE = /[(（]\s*=/
const CONVERSION = /^=\s*(\d+(?:\.\d+)?)\s*([^\d.\s].*?)\s*$/

export const rowPrefix = (row: number) => `数据校验错误：第【${row}】行，`

export const unitFormatMessage = (text: string) => `单位【${text}】格式错误（应为：单位名(=换算数量基础单位)，例如：箱(=12瓶)）`

/**
 * Reads a unit cell: a plain name, or a name followed by "(=" count base ")"
 * in ASCII or full-width parentheses. Null when the text is not a unit.
 */
export function parseUnit(value: string): ParsedUnit | null {
  const text = value.trim()
  if (!text) return null
  if (!WITH_BASE.test(text)) return { name: text, ratio: 1, base: '' }
  if (!/[)）]$/.test(text)) return null
  let open = -1
  for (let i = text.length - 1; i >= 0; i--) {
    if (OPENING.test(text[i])) {
      open = i
      break
    }
  }
  const name = text.slice(0, open).trim()
  const match = CONVERSION.exec(text.slice(open + 1, -1))
  if (!name || !match) return null
  const ratio = Number(match[1])
  if (!(ratio > 0)) return null
  return { name, ratio, base: match[2] }
}

interface GoodsGroup {
  models: Set<string>
  rowsWithoutModel: number[]
  seen: Map<string, number>
}

function multiSpecFailure(group: GoodsGroup | undefined): string | undefined {
  if (!group || group.models.size < 2 || !group.rowsWithoutModel.length) return undefined
  return rowPrefix(group.rowsWithoutModel[0]) + '规格型号不能为空（多规格商品的每个单位行都需单独填写规格型号）'
}

export interface GoodsGroupChecks {
  /** Before a row's column rules: the first row names a goods, and a named row closes the goods before it. */
  opening(row: GoodsRow): string | undefined
  /** After the column rules: the row's unit and its 规格型号 + unit within the goods. */
  unit(row: GoodsRow): string | undefined
  /** After the last row: the last goods is closed. */
  finish(): string | undefined
}

/**
 * The goods checks of a sheet, one row at a time in sheet order: a row with
 * a name starts a goods, the rows after it without one are its further
 * units or 规格型号 models. Each step answers its failure with the row
 * prefix, or undefined.
 */
export function goodsGroupChecks(): GoodsGroupChecks {
  let group: GoodsGroup | undefined
  return {
    opening(row) {
      if (!group && !row.name.trim()) return rowPrefix(row.row) + '商品名称不能为空（子规格行之前必须存在商品行）'
      if (!row.name.trim()) return undefined
      const failure = multiSpecFailure(group)
      group = { models: new Set(), rowsWithoutModel: [], seen: new Map() }
      return failure
    },
    unit(row) {
      const current = group as GoodsGroup
      const model = row.spec.trim()
      const unitText = row.unit.trim()
      const prefix = rowPrefix(row.row)
      if (!unitText) return prefix + '单位不能为空（每个单位行都需单独填写，多单位请写为：箱(=12瓶)）'
      const unit = parseUnit(unitText)
      if (!unit) return prefix + unitFormatMessage(unitText)
      if (row.name.trim() && unit.base && (unit.base !== unit.name || unit.ratio !== 1)) {
        return prefix + `该行是商品基础单位行，单位只能填【${unit.base}】（其他单位请填在后续行，写法：箱(=12${unit.base})）`
      }
      const key = `${model}\u0000${unit.name}`
      const earlier = current.seen.get(key)
      if (earlier !== undefined) return prefix + `规格型号【${model}】+ 单位【${unit.name}】重复（第【${earlier}】行已存在）`
      current.seen.set(key, row.row)
      if (model) current.models.add(model)
      else current.rowsWithoutModel.push(row.row)
      return undefined
    },
    finish: () => multiSpecFailure(group),
  }
}
