import { config } from '@/config'
import { BasePrinter } from '../BasePrinter'
import { loadPrintLibrary, type AssistantSocket } from '../library'
import type { PrinterDevice, PrinterRecord } from '../types'

const POLL_MS = 1000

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
