/** A one-sheet workbook of the given rows, as xlsx bytes; the spreadsheet library loads on first use. */
export async function writeSheet(rows: unknown[][], sheetName = 'Sheet1'): Promise<Uint8Array> {
  const XLSX = await import('xlsx')
  const book = XLSX.utils.book_new()
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), sheetName)
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer)
}
