import { V2, send } from '../send'
import type { AnyRecord, IdQuery, ListQuery, Rows, SaveQuery } from '../types'

const AREA = 'system/printer/'

interface PrinterQuery {
  printerId: string
}

/** Printer records and print templates. */
export const printerApi = {
  listTemplate: (query: ListQuery = {}) => send<Rows>(AREA + 'listTemplate', query),
  saveTemplate: (query: SaveQuery) => send<string>(AREA + 'saveTemplate', query),
  deleteTemplate: (query: IdQuery) => send(AREA + 'deleteTemplate', query),
  updateTemplateOptions: (query: IdQuery & { data: AnyRecord }) => send(AREA + 'updateTemplateOptions', query),
  listPrinter: (query: ListQuery = {}) => send<Rows>(AREA + 'listPrinter', query),
  savePrinter: (query: SaveQuery) => send<string>(AREA + 'savePrinter', { ...query, ...V2 }),
  deletePrinter: (query: PrinterQuery) => send(AREA + 'deletePrinter', query),
  getPrinter: (query: PrinterQuery & { data?: AnyRecord }) => send<AnyRecord>(AREA + 'getPrinter', query),
  getPrinterConfig: (query: PrinterQuery) => send<AnyRecord>(AREA + 'getPrinterConfig', query),
  getPrinterDevices: (query: PrinterQuery) => send<Rows>(AREA + 'getPrinterDevices', query),
  getPrinterTasks: (query: PrinterQuery & { data?: AnyRecord }) => send<Rows>(AREA + 'getPrinterTasks', query),
  getPrinterVerifyCode: (query: { data: AnyRecord }) => send<AnyRecord>(AREA + 'getPrinterVerifyCode', query),
  doPrint: (query: PrinterQuery & { data: AnyRecord }) => send(AREA + 'doPrint', query),
}
