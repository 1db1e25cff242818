import * as XLSX from 'xlsx'
import templates from './templates.json' with { type: 'json' }

type TemplateCell = string | number | { formula: string; value: number }

export interface ExcelTemplate {
  fileName: string
  sheet: string
  /** The notes cell of row 1, one line each. */
  notes: string[]
  /** Row 2. */
  headers: string[]
  /** Cell notes on the header row, by header. */
  headerNotes: Record<string, string>
  /** Sample rows from row 3. */
  rows: TemplateCell[][]
}

export const EXCEL_TEMPLATES = templates as ExcelTemplate[]

function cellOf(value: TemplateCell): XLSX.CellObject {
  if (typeof value === 'number') return { t: 'n', v: value }
  if (typeof value === 'string') return { t: 's', v: value }
  return { t: 'n', v: value.value, f: value.formula }
}

function sheetOf(template: ExcelTemplate): XLSX.WorkSheet {
  const sheet: XLSX.WorkSheet = {}
  const lastColumn = template.headers.length - 1
  sheet.A1 = { t: 's', v: template.notes.join('\n') }
  template.headers.forEach((header, column) => {
    const cell: XLSX.CellObject = { t: 's', v: header }
    const note = template.headerNotes[header]
    if (note) cell.c = Object.assign([{ a: '', t: note }], { hidden: true })
    sheet[XLSX.utils.encode_cell({ r: 1, c: column })] = cell
  })
  template.rows.forEach((row, index) =>
    row.forEach((value, column) => {
      if (value !== '') sheet[XLSX.utils.encode_cell({ r: index + 2, c: column })] = cellOf(value)
    }),
  )
  sheet['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: template.rows.length + 1, c: lastColumn } })
  sheet['!merges'] = [{ s: { r: 0, c: 0 }, e: { r: 0, c: lastColumn } }]
  sheet['!rows'] = [{ hpt: 16 * template.notes.length + 8 }]
  sheet['!cols'] = template.headers.map(() => ({ wch: 16 }))
  return sheet
}

/** The template workbook as the file the client offers for download. */
export function buildTemplate(template: ExcelTemplate): Uint8Array {
  const book = XLSX.utils.book_new()
  XLSX.utils.book_append_sheet(book, sheetOf(template), template.sheet)
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer)
}
