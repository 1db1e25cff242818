export * from './types'
export { BasePrinter } from './BasePrinter'
export { openPrinterInstance, findPrinterInstance } from './cache'
