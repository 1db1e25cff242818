import { config } from '@/config'
import { BasePrinter } from '../BasePrinter'
import { loadPrintLibrary, type AssistantSocket } from '../library'
import type { PrinterDevice, PrinterRecord } from '../types'

const POLL_MS = 1000
/** How long a job waits for the assistant's word before it is left unconfirmed. */
export const HTML_JOB_ANSWER_MS = 2000

export interface HtmlJobOptions {
  templateId: string
  printer: string
  client?: string
  title?: string
  pageSize?: { width: number; height: number }
  leftOffset?: number
  topOffset?: number
}

/** The assistant's token: the deployment's access token, a dash and the device number. */
export function assistantToken(deviceId: string | undefined): string {
  return `${config.print.assistantToken}-${deviceId ?? ''}`
}

/**
 * The print assistant on this computer or behind a relay, reached through the
 * print library's one shared socket. Every connection wait points that socket
 * at this service again, so a cached driver never prints through another's.
 */
export class LocalPrinter extends BasePrinter {
  readonly options: PrinterRecord & { timeout: number }
  readonly token: string
  private socket?: AssistantSocket

  constructor(record: PrinterRecord) {
    super(record)
    this.options = { timeout: 30000, ...record, serverUrl: record.serverUrl ?? '' }
    this.token = assistantToken(record.deviceId)
    loadPrintLibrary()
      .then(({ hiwebSocket }) => {
        this.socket = hiwebSocket
        this.pointSocketHere()
      })
      .catch(() => undefined)
  }

  // The wait starts once the print library is here: on first use its download
  // alone can outlast the wait and fail a running assistant.
  override async doWhenConnected(): Promise<true> {
    await loadPrintLibrary()
    return super.doWhenConnected()
  }

  override reconnect(callback: () => void, attempts = 3) {
    loadPrintLibrary()
      .then(({ hiwebSocket }) => {
        this.socket = hiwebSocket
        this.poll(callback, attempts, this.pointSocketHere())
      })
      .catch(() => undefined)
  }

  override async getDevices(refresh = false): Promise<PrinterDevice[]> {
    if (!refresh && this.devices.length) return this.devices
    await this.doWhenConnected()
    const list = this.socket?.getPrinterList() ?? []
    this.setDevices(list.map((device) => ({ ...device, clientId: device.clientId ?? '' })))
    return this.devices
  }

  /**
   * Sends a page of HTML as one job. Resolves true on the assistant's success
   * for this job, false when it stays silent past the wait (the job may still
   * print); rejects with the assistant's message on its error.
   */
  override async doPrintHtml(html: string, options: HtmlJobOptions): Promise<boolean> {
    await this.doWhenConnected()
    const socket = this.socket!
    const events = socket.socket
    return new Promise<boolean>((resolve, reject) => {
      const settle = (finish: () => void) => {
        clearTimeout(timer)
        events?.off('success', onSuccess)
        events?.off('error', onError)
        finish()
      }
      const onSuccess = (answer: any) => answer?.templateId === options.templateId && settle(() => resolve(true))
      const onError = (answer: any) =>
        answer?.templateId === options.templateId && settle(() => reject(new Error('打印失败, ' + (answer?.msg ?? ''))))
      const timer = setTimeout(() => settle(() => resolve(false)), HTML_JOB_ANSWER_MS)
      events?.on('success', onSuccess)
      events?.on('error', onError)
      socket.send({ ...options, html })
    })
  }

  /** Re-hosts the shared socket when it points elsewhere; true when it did. */
  private pointSocketHere(): boolean {
    const socket = this.socket!
    if (socket.host === this.options.serverUrl && socket.token === this.token) return false
    socket.setHost(this.options.serverUrl, this.token)
    return true
  }

  private poll(callback: () => void, attempts: number, justStarted: boolean) {
    const socket = this.socket!
    if (socket.opened && socket.host === this.options.serverUrl && socket.token === this.token) {
      callback()
      return
    }
    if (!justStarted) this.restart(socket)
    if (attempts > 0) setTimeout(() => this.poll(callback, attempts - 1, false), POLL_MS)
  }

  // The library's own reconnect does nothing for a socket that never connected;
  // starting it over lets an assistant launched later be found.
  private restart(socket: AssistantSocket) {
    if (socket.state) socket.reconnect()
    else socket.setHost(this.options.serverUrl, this.token)
  }
}
