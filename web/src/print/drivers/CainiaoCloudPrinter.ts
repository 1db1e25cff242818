import dayjs from 'dayjs'
import { printerApi } from '@/api/system/printer'
import { BasePrinter } from '../BasePrinter'
import type { PrinterDevice, PrinterRecord } from '../types'
import type { Waybill } from './CainiaoPrinter'
import { cloudTaskId, imageBase64 } from './cloudTask'

const TASKS_LOOKUP_DELAY_MS = 2000
const TIME_FORMAT = 'YYYY-MM-DD HH:mm:ss'

export interface CloudPrintOptions {
  printerId?: string
  deviceId?: string
}

const WAYBILL_CONFIG = {
  needMiddleLogo: false,
  horizontalCoordinate: 0,
  verticalCoordinate: 0,
  needBottomLogo: false,
  orientation: 'normal',
  needTopLogo: true,
}

/** A cloud printer or print box; the cloud relays every job, so there is no connection to keep. */
export class CainiaoCloudPrinter extends BasePrinter {
  readonly deviceId: string

  constructor(record: PrinterRecord) {
    super(record)
    this.deviceId = record.deviceId ?? ''
  }

  override async getDevices(): Promise<PrinterDevice[]> {
    this.setDevices([{ name: this.deviceId, status: 'available', deviceId: this.deviceId, isDefault: true }])
    return this.devices
  }

  override async doPrint(fields: object, options: CloudPrintOptions = {}): Promise<true> {
    this.touch()
    const data = { taskId: cloudTaskId(), ...fields, printerId: options.printerId ?? '', deviceId: options.deviceId ?? '' }
    await printerApi.doPrint({ printerId: this.printerId, data })
    return true
  }

  override async doPrintImage({ dataUrl }: { dataUrl: string }, options?: CloudPrintOptions): Promise<true> {
    const content = imageBase64(dataUrl)
    const page = { documentID: Date.now(), content }
    await this.doPrint({ printType: 'imagePrint', firstDocumentNumber: 1, totalDocumentCount: 1, documents: [page] }, options)
    setTimeout(() => this.lookUpRecentTasks(), TASKS_LOOKUP_DELAY_MS)
    return true
  }

  override doPrintWaybill(waybills: Waybill[], options?: CloudPrintOptions): Promise<true> {
    const documents = waybills.map(({ printData }) => ({
      printData: { data: JSON.stringify(printData?.data ?? {}), templateUrl: printData?.templateURL },
      config: WAYBILL_CONFIG,
    }))
    return this.doPrint(
      { printType: 'templatePrint', firstDocumentNumber: 1, totalDocumentCount: documents.length, documents },
      options,
    )
  }

  private lookUpRecentTasks() {
    const now = dayjs()
    printerApi
      .getPrinterTasks({
        printerId: this.printerId,
        data: { startTime: now.subtract(1, 'minute').format(TIME_FORMAT), endTime: now.format(TIME_FORMAT) },
      })
      .catch(() => undefined)
  }
}
