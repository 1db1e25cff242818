/** A sheet row keyed by header text; no prototype, so no header can reach one. */
export type SheetRow = Record<string, unknown>

export interface SheetRows {
  headers: string[]
  data: SheetRow[]
  /** The sheet's own row number of each entry of `data`. */
  rowNumbers: number[]
}

export interface ReadSheetOptions {
  /** Rows above the header row. */
  skipRow?: number
  limit?: number
}

/** Zip (xlsx) or compound document (xls); anything else is delimited text. */
const isWorkbook = (bytes: Uint8Array) => (bytes[0] === 0x50 && bytes[1] === 0x4b) || (bytes[0] === 0xd0 && bytes[1] === 0xcf)

/** Text files come as UTF-8 or, from Chinese spreadsheet programs, as GBK. */
function decodeText(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes)
  } catch {
    return new TextDecoder('gbk').decode(bytes)
  }
}

const isBlank = (cells: unknown[]) => cells.every((cell) => cell === '' || cell === null || cell === undefined)

/**
 * Reads the first sheet of a spreadsheet file: the header row after
 * `skipRow` rows, the data below it, blank rows skipped, empty cells as
 * empty text, values raw.
 */
export async function readSheet(file: Blob, { skipRow = 1, limit = 1000 }: ReadSheetOptions = {}): Promise<SheetRows> {
  const XLSX = await import('xlsx')
  const bytes = new Uint8Array(await file.arrayBuffer())
  const book = isWorkbook(bytes) ? XLSX.read(bytes, { type: 'array' }) : XLSX.read(decodeText(bytes), { type: 'string' })
  const sheet = book.Sheets[book.SheetNames[0]]
  if (!sheet?.['!ref']) return { headers: [], data: [], rowNumbers: [] }
  // Read from the sheet's first row, so an index is always its row number less one.
  const range = XLSX.utils.decode_range(sheet['!ref'])
  range.s.r = 0
  const lines = XLSX.utils.sheet_to_json<unknown[]>(sheet, { header: 1, raw: true, defval: '', blankrows: true, range })
  const headers = (lines[skipRow] ?? []).map((cell) => String(cell ?? '').trim())
  const data: SheetRow[] = []
  const rowNumbers: number[] = []
  for (let index = skipRow + 1; index < lines.length; index++) {
    const cells = lines[index]
    if (isBlank(cells)) continue
    if (data.length === limit) throw new Error(`数据量超出限制（≤${limit}）, 请检查文件`)
    const row: SheetRow = Object.create(null)
    headers.forEach((header, column) => {
      if (header) row[header] = cells[column] ?? ''
    })
    data.push(row)
    rowNumbers.push(index + 1)
  }
  return { headers, data, rowNumbers }
}
