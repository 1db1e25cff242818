import type { BasePrinter } from './BasePrinter'
import { CainiaoCloudPrinter } from './drivers/CainiaoCloudPrinter'
import { CainiaoPrinter } from './drivers/CainiaoPrinter'
import { LkCloudPrinter } from './drivers/LkCloudPrinter'
import { LocalPrinter } from './drivers/LocalPrinter'
import { PrinterType, type PrinterRecord } from './types'

export const SWEEP_INTERVAL_MS = 5000
export const IDLE_LIMIT_MS = 60000

const drivers = new Map<string, BasePrinter>()
let sweepTimer: ReturnType<typeof setInterval> | undefined

function createDriver(record: PrinterRecord): BasePrinter {
  switch (record.type || PrinterType.Local) {
    case PrinterType.Local:
    case PrinterType.CloudTrans:
      return new LocalPrinter(record)
    case PrinterType.CnPrint:
      return new CainiaoPrinter(record)
    case PrinterType.CnCloudPrint:
      return new CainiaoCloudPrinter(record)
    case PrinterType.LkCloudPrint:
      return new LkCloudPrinter(record)
    default:
      throw new Error('printer type error')
  }
}

// A driver in the middle of a job is kept however long it has been unfetched.
function sweepIdle() {
  const now = Date.now()
  for (const [id, driver] of drivers) {
    if (driver.isBusy || now - driver.lastActiveTime <= IDLE_LIMIT_MS) continue
    driver.destroy()
    drivers.delete(id)
  }
}

function ensureSweep() {
  sweepTimer ??= setInterval(sweepIdle, SWEEP_INTERVAL_MS)
}

export function findPrinterInstance(printerId: string): BasePrinter | null {
  return drivers.get(printerId) ?? null
}

/** The one driver of a service, replaced when the record names another kind or address. */
export async function openPrinterInstance(printerId: string, record: PrinterRecord): Promise<BasePrinter> {
  ensureSweep()
  let driver = drivers.get(printerId)
  if (driver && (driver.type !== (record.type || PrinterType.Local) || driver.serverUrl !== (record.serverUrl ?? ''))) {
    driver.destroy()
    drivers.delete(printerId)
    driver = undefined
  }
  if (!driver) {
    driver = createDriver(record)
    drivers.set(printerId, driver)
  }
  await driver.doWhenConnected()
  return driver
}

/** Destroys every driver and stops the sweep. */
export function closeAllPrinterInstances() {
  for (const driver of drivers.values()) driver.destroy()
  drivers.clear()
  clearInterval(sweepTimer)
  sweepTimer = undefined
}
