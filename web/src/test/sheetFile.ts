import * as XLSX from 'xlsx'

/** A workbook laid out as the import templates are: a notes row, the headers, data from row 3. */
export function sheetFile(headers: string[], rows: unknown[][], name = 'data.xlsx'): File {
  const book = XLSX.utils.book_new()
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['注意事项'], headers, ...rows]), 'Sheet1')
  return new File([XLSX.write(book, { type: 'array', bookType: 'xlsx' })], name)
}
