import Schema, { type RuleItem, type RuleType } from 'async-validator'
import { checkGoodsGroups, rowPrefix } from '@/utils/goodsRows'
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

async function rowFailure(schema: Schema, cells: Record<string, unknown>): Promise<string | undefined> {
  try {
    await schema.validate(cells, { suppressWarning: true })
    return undefined
  } catch (failure) {
    const errors = (failure as { errors?: { field?: string; message?: string }[] }).errors
    if (!errors) throw failure
    return errors.map((error) => `[${error.field}]：${error.message}`).join('; ')
  }
}

const cellText = (row: SheetRow, header: string) => String(row[header] ?? '')

/** The field of a mapped record that names its sheet row, for the cloud's messages. */
export const SHEET_ROW = 'sheet_row'

function mapRow(row: SheetRow, rules: Map<string, ImportRule>, sheetRow: number): Record<string, unknown> {
  const record: Record<string, unknown> = {}
  for (const header of Object.keys(row)) {
    const rule = rules.get(header)
    if (!rule) continue
    record[rule.name] = rule.formatter ? rule.formatter(header, row[header], rule, row) : row[header]
  }
  record[SHEET_ROW] = sheetRow
  return record
}

/**
 * Checks every row against the descriptor (and, when it maps "商品名称",
 * as goods groups) and maps the rows to record fields, each with its
 * sheet row as `sheet_row`. Rejects with the first failure, named by the
 * sheet's own row number.
 */
export async function checkAndMapRows(sheet: SheetRows, descriptor: ImportDescriptor): Promise<Record<string, unknown>[]> {
  const rules = rulesOf(descriptor)
  const rows = sheet.data.map((row) => preparedRow(row, rules))
  const groups = rules.has(GOODS_NAME)
  if (groups) {
    const failure = checkGoodsGroups(
      rows.map((row, index) => ({
        row: sheet.rowNumbers[index],
        name: cellText(row, GOODS_NAME),
        spec: cellText(row, '规格型号'),
        unit: cellText(row, '单位'),
      })),
    )
    if (failure) throw new Error(failure)
  }
  const goodsRowSchema = schemaOf(rules, false)
  const furtherRowSchema = groups ? schemaOf(rules, true) : goodsRowSchema
  for (const [index, row] of rows.entries()) {
    const isFurtherRow = groups && !cellText(row, GOODS_NAME).trim()
    const failure = await rowFailure(isFurtherRow ? furtherRowSchema : goodsRowSchema, ruledCells(row, rules))
    if (failure) throw new Error(rowPrefix(sheet.rowNumbers[index]) + failure)
  }
  return rows.map((row, index) => mapRow(row, rules, sheet.rowNumbers[index]))
}
