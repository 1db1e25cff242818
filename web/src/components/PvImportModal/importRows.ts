import Schema, { type RuleItem, type RuleType } from 'async-validator'
import { goodsGroupChecks, rowPrefix, type GoodsRow } from '@/utils/goodsRows'
import { failureText } from '@/utils/failureText'
import type { SheetRow, SheetRows } from '@/utils/readSheet'

export interface ImportRule {
  /** The record field the column fills. */
  name: string
  required?: boolean
  /** Shown when the cell fails its rule. */
  message?: string
  /** A column without a type holds text; "any" takes any value. */
  type?: RuleType
  /** The allowed values of an "enum" column. */
  enum?: RuleItem['enum']
  formatter?: (header: string, value: unknown, rule: ImportRule, row: SheetRow) => unknown
  /** Belongs to the goods row; not checked on the further rows of the same goods. */
  goodsLevel?: boolean
}

/** Column header → rule. */
export type ImportDescriptor = Record<string, ImportRule>

const GOODS_NAME = '商品名称'

/** Headers come from the user's file: only the descriptor's own keys count. */
const rulesOf = (descriptor: ImportDescriptor) => new Map(Object.entries(descriptor))

function schemaOf(rules: Map<string, ImportRule>, skipGoodsLevel: boolean) {
  const items: Record<string, RuleItem> = {}
  for (const [header, rule] of rules) {
    if (skipGoodsLevel && rule.goodsLevel) continue
    items[header] = { type: rule.type ?? 'string', required: rule.required, message: rule.message, enum: rule.enum }
  }
  return new Schema(items)
}

/** Spreadsheets hold numbers where the template means text (codes, barcodes), and text where it means numbers. */
function cellForRule(value: unknown, rule: ImportRule): unknown {
  const type = rule.type ?? 'string'
  if (type === 'string' && typeof value === 'number') return String(value)
  if ((type === 'number' || type === 'integer' || type === 'float') && typeof value === 'string' && value.trim() !== '') {
    const number = Number(value)
    if (Number.isFinite(number)) return number
  }
  return value
}

function preparedRow(row: SheetRow, rules: Map<string, ImportRule>): SheetRow {
  const prepared: SheetRow = Object.create(null)
  for (const header of Object.keys(row)) {
    const rule = rules.get(header)
    prepared[header] = rule ? cellForRule(row[header], rule) : row[header]
  }
  return prepared
}

/** The validator wants a plain object: it gets only the descriptor's own columns. */
function ruledCells(row: SheetRow, rules: Map<string, ImportRule>): Record<string, unknown> {
  const cells: Record<string, unknown> = {}
  for (const header of rules.keys()) cells[header] = row[header]
  return cells
}

/** A column's failure within a row. */
export interface CellFailure {
  column: string
  message: string
}

/** The text of every row failure an import shows: the row, then each failed column with its message. */
export const rowFailureText = (row: number, failures: CellFailure[]) =>
  rowPrefix(row) + failures.map(({ column, message }) => `[${column}]：${message}`).join('; ')

async function ruleFailures(schema: Schema, cells: Record<string, unknown>): Promise<CellFailure[]> {
  try {
    await schema.validate(cells, { suppressWarning: true })
    return []
  } catch (failure) {
    const errors = (failure as { errors?: { field?: string; message?: string }[] }).errors
    if (!errors) throw failure
    return errors.map((error) => ({ column: String(error.field), message: String(error.message) }))
  }
}

const cellText = (row: SheetRow, header: string) => String(row[header] ?? '')

/** The field of a mapped record that names its sheet row, for the cloud's messages. */
export const SHEET_ROW = 'sheet_row'

/** A formatter refuses a value by throwing; its text is the column's message. */
function mapRow(row: SheetRow, rules: Map<string, ImportRule>, sheetRow: number): Record<string, unknown> {
  const record: Record<string, unknown> = {}
  for (const header of Object.keys(row)) {
    const rule = rules.get(header)
    if (!rule) continue
    try {
      record[rule.name] = rule.formatter ? rule.formatter(header, row[header], rule, row) : row[header]
    } catch (error) {
      throw new Error(rowFailureText(sheetRow, [{ column: header, message: failureText(error) }]), { cause: error })
    }
  }
  record[SHEET_ROW] = sheetRow
  return record
}

const goodsRowOf = (row: SheetRow, sheetRow: number): GoodsRow => ({
  row: sheetRow,
  name: cellText(row, GOODS_NAME),
  spec: cellText(row, '规格型号'),
  unit: cellText(row, '单位'),
})

/**
 * Checks the rows in sheet order and maps them to record fields, each with
 * its sheet row as `sheet_row`. A row is checked against the descriptor's
 * rules and formatters; when the descriptor maps "商品名称", the goods
 * checks come before (the goods a row belongs to) and after (its unit).
 * Rejects with the first failure, named by the sheet's own row number.
 */
export async function checkAndMapRows(sheet: SheetRows, descriptor: ImportDescriptor): Promise<Record<string, unknown>[]> {
  const rules = rulesOf(descriptor)
  const goods = rules.has(GOODS_NAME) ? goodsGroupChecks() : undefined
  const goodsRowSchema = schemaOf(rules, false)
  const furtherRowSchema = goods ? schemaOf(rules, true) : goodsRowSchema
  const mapped: Record<string, unknown>[] = []
  for (const [index, sheetCells] of sheet.data.entries()) {
    const row = preparedRow(sheetCells, rules)
    const sheetRow = sheet.rowNumbers[index]
    const goodsRow = goodsRowOf(row, sheetRow)
    const opening = goods?.opening(goodsRow)
    if (opening) throw new Error(opening)
    const isFurtherRow = goods !== undefined && !goodsRow.name.trim()
    const failures = await ruleFailures(isFurtherRow ? furtherRowSchema : goodsRowSchema, ruledCells(row, rules))
    if (failures.length) throw new Error(rowFailureText(sheetRow, failures))
    mapped.push(mapRow(row, rules, sheetRow))
    const unit = goods?.unit(goodsRow)
    if (unit) throw new Error(unit)
  }
  const last = goods?.finish()
  if (last) throw new Error(last)
  return mapped
}
