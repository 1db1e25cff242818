import { printerApi } from '@/api/system/printer'
import { failureText } from '@/utils/failureText'
import { BasePrinter } from '../BasePrinter'
import type { PrinterDevice } from '../types'
import { cloudTaskId, imageBase64 } from './cloudTask'

export interface LkPrintOptions {
  printerId?: string
  deviceId?: string
  devicePort?: string | number
  driverName?: string
}

/** A cloud printer whose jobs the cloud relays one at a time, each waiting for the one before. */
export class LkCloudPrinter extends BasePrinter {
  override async getDevices(refresh = false): Promise<PrinterDevice[]> {
    if (!refresh && this.devices.length) return this.devices
    const { data } = await printerApi.getPrinterDevices({ printerId: this.printerId })
    this.setDevices(((Array.isArray(data) ? data : data?.data) ?? []) as PrinterDevice[])
    return this.devices
  }

  override async doPrint(fields: object, options: LkPrintOptions = {}): Promise<true> {
    const { deviceId, devicePort, driverName } = options
    const taskId = cloudTaskId()
    const data = { taskId, ...fields, deviceId: deviceId ?? '', options: { deviceId, devicePort, driverName } }
    await this.sendJobTask({
      jobId: taskId,
      run: () =>
        printerApi.doPrint({ printerId: this.printerId, data }).then(
          () => this.callbackJobTask({ jobId: taskId, success: true }),
          (error: unknown) => this.callbackJobTask({ jobId: taskId, success: false, message: failureText(error) }),
        ),
    })
    return true
  }

  override async doPrintImage({ dataUrl }: { dataUrl: string }, options?: LkPrintOptions): Promise<true> {
    const page = { documentID: Date.now(), content: { image: imageBase64(dataUrl), type: 'jpeg' } }
    return this.doPrint({ printType: 'imagePrint', firstDocumentNumber: 1, totalDocumentCount: 1, documents: [page] }, options)
  }
}
