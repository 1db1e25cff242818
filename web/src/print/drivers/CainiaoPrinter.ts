import { BasePrinter } from '../BasePrinter'
import type { PrinterDevice, PrinterRecord } from '../types'
import { PrinterSocketClient } from './PrinterSocketClient'

const RETRY_MS = 500

export interface CainiaoNotice {
  printer: string
  status: string
  details: unknown
}
export type NotifyCallback = (notice: CainiaoNotice) => void

export interface CainiaoPrintOptions {
  printer?: string
  preview?: boolean
  previewType?: string
}

export interface Waybill {
  waybillCode: string
  printData?: { data?: unknown; templateURL?: string; signature?: string }
}

/** The print component's own command envelope. */
export function cainiaoEnvelope(cmd: string, fields: object = {}) {
  return { requestID: crypto.randomUUID(), version: '1.0', cmd, ...fields }
}

export function pdfTask(url: string) {
  return { printType: 'dirctPrint', documents: [{ documentID: Date.now(), contents: [{ data: {}, templateURL: url }] }] }
}

export function imageTask(url: string) {
  return {
    printType: 'dirctPrint',
    firstDocumentNumber: 1,
    totalDocumentCount: 1,
    documents: [{ documentID: String(Date.now()), contents: [{ data: {}, templateURL: url }] }],
  }
}

export function waybillTask(waybills: Waybill[]) {
  return {
    printType: 'templatePrint',
    firstDocumentNumber: 1,
    totalDocumentCount: waybills.length,
    documents: waybills.map(({ waybillCode, printData }) => ({
      documentID: waybillCode,
      contents: [{ data: printData?.data ?? {}, templateURL: printData?.templateURL, signature: printData?.signature ?? '' }],
    })),
  }
}

/** The print component on this computer, spoken to in JSON commands over a WebSocket. */
export class CainiaoPrinter extends BasePrinter {
  readonly wsClient: PrinterSocketClient
  jobTaskNotifyCallbacks = new Map<string, NotifyCallback>()

  constructor(record: PrinterRecord) {
    super(record)
    this.wsClient = new PrinterSocketClient({ url: record.serverUrl })
    this.wsClient.on('open', () => {
      this.isConnected = true
      this.processJobTaskQueue()
    })
    this.wsClient.on('close', () => {
      this.isPrinting = false
      this.isConnected = false
    })
    this.wsClient.on('error', () => {
      this.isPrinting = false
    })
    this.wsClient.onMessage('print', ({ taskID, status, msg }) =>
      this.callbackJobTask({ jobId: taskID, success: status === 'success', message: msg }),
    )
    this.wsClient.onMessage('notifyPrintResult', ({ taskID, printer, taskStatus, printStatus }) => {
      this.jobTaskNotifyCallbacks.get(taskID)?.({ printer, status: taskStatus, details: printStatus })
      if (taskStatus === 'printed') this.jobTaskNotifyCallbacks.delete(taskID)
    })
    this.wsClient.onMessage('getPrinters', ({ requestID, printers, defaultPrinter }) =>
      this.callbackJobTask({ jobId: requestID, success: true, data: { printers, defaultPrinter } }),
    )
    this.wsClient.connect()
  }

  override async getDevices(refresh = false): Promise<PrinterDevice[]> {
    if (!refresh && this.devices.length) return this.devices
    await this.doWhenConnected()
    const command = cainiaoEnvelope('getPrinters')
    const { data } = await this.sendJobTask<{ printers?: PrinterDevice[]; defaultPrinter?: string }>({
      jobId: command.requestID,
      run: () => this.sendCommand(command),
    })
    const printers = data?.printers ?? []
    this.setDevices(printers.map((device) => ({ ...device, isDefault: device.name === data?.defaultPrinter })))
    return this.devices
  }

  override reconnect(callback: () => void, attempts = 3) {
    if (this.wsClient.isConnected) return callback()
    if (attempts <= 0) return this.wsClient.disconnect()
    this.wsClient.connect()
    setTimeout(() => this.reconnect(callback, attempts - 1), RETRY_MS)
  }

  /** Settles when the component has answered the job; progress keeps reaching `notify`. */
  override async doPrint(fields: object, options: CainiaoPrintOptions = {}, notify?: NotifyCallback): Promise<true> {
    const taskID = this.generateJobId()
    const task = {
      ...fields,
      taskID,
      printer: options.printer ?? '',
      preview: options.preview ?? false,
      previewType: options.previewType ?? 'pdf',
    }
    if (notify) this.jobTaskNotifyCallbacks.set(taskID, notify)
    await this.sendJobTask({ jobId: taskID, run: () => this.sendCommand(cainiaoEnvelope('print', { task })) })
    return true
  }

  override doPrintPdf({ url }: { url: string }, options?: CainiaoPrintOptions) {
    return this.doPrint(pdfTask(url), options)
  }

  override doPrintImage({ url }: { url: string }, options?: CainiaoPrintOptions) {
    return this.doPrint(imageTask(url), options)
  }

  override doPrintWaybill(waybills: Waybill[], options?: CainiaoPrintOptions, notify?: NotifyCallback) {
    return this.doPrint(waybillTask(waybills), options, notify)
  }

  override destroy() {
    super.destroy()
    this.jobTaskNotifyCallbacks.clear()
    this.wsClient.disconnect()
  }

  private sendCommand(command: object) {
    if (!this.wsClient.send(command)) throw new Error()
  }
}
