import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { centsToYuan } from '../money'
import { formulaFuncs, type FormulaColumn, type FormulaRow } from './formulaFuncs'
import { FormulaQueue } from './FormulaQueue'

/** A line whose dependencies never resolve stops after this many steps. */
const MAX_STEPS = 101

interface CloudValue {
  name: string
  value: unknown
}

/** The cloud's computation of a line's columns, answering its raw response; given by the caller. */
export type CloudFormula = (request: { row: FormulaRow; columns: FormulaColumn[] }) => Promise<unknown>

/** Columns whose function the client does not know are computed by the cloud in one call. */
async function computeInCloud(row: FormulaRow, columns: FormulaColumn[], cloudFormula: CloudFormula): Promise<void> {
  const response: any = await cloudFormula({ row, columns })
  const answer = response?.result ?? response
  if (answer?.code) throw new Error(answer.message || '计算失败')
  const sent = new Set(columns.map((column) => column.name))
  const values: CloudValue[] = Array.isArray(answer?.data) ? answer.data : []
  for (const { name, value } of values) {
    if (sent.has(name)) row[name] = value
  }
}

/** Computes every given formula column of the line, in dependency order. */
async function getRowData<T extends FormulaRow>(
  row: T,
  columns: FormulaColumn[],
  cloudFormula: CloudFormula,
): Promise<T & FormulaRow> {
  // A field counts as ready once the line has it at all; formula fields wait to be computed.
  const ready = new Map<string, boolean>(Object.keys(row).map((field) => [field, true]))
  for (const column of columns) ready.set(column.name, false)

  const queue = new FormulaQueue<FormulaColumn>()
  columns.forEach((column) => queue.enqueue(column))
  const cloudColumns: FormulaColumn[] = []

  for (let step = 0; step < MAX_STEPS && queue.hasNext(); step++) {
    const column = queue.dequeue()!
    const func = formulaFuncs.getFunc(column.valueFunc)
    if (!func) {
      cloudColumns.push(column)
    } else if (func.usings?.length && !func.usings.every((field) => ready.get(field))) {
      queue.enqueue(column)
    } else {
      ;(row as FormulaRow)[column.name] = await func.getValue(row, column)
      ready.set(column.name, true)
    }
  }

  if (cloudColumns.length) await computeInCloud(row, cloudColumns, cloudFormula)
  return row
}

/** A record's value for one layout column: money in yuan, check boxes as booleans. */
function getRowCellValue(record: FormulaRow, column: Pick<ThemeColumn, 'name' | 'valueType' | 'inputType'>): unknown {
  const value = Object.hasOwn(record, column.name) ? record[column.name] : undefined
  if (column.valueType === 'number' || column.valueType === 'amount' || column.valueType === 'money') {
    return centsToYuan(value)
  }
  if (column.inputType === 'checkbox') return value ?? false
  return value ?? ''
}

function initRowData(record: FormulaRow, columns: Pick<ThemeColumn, 'name' | 'valueType' | 'inputType'>[]): FormulaRow {
  const data: FormulaRow = {}
  for (const column of columns) data[column.name] = getRowCellValue(record, column)
  return data
}

export const rowFormula = { getRowData, getRowCellValue, initRowData }
