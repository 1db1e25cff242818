/** The print library's page-wide socket to the print assistant, as the drivers use it. */
export interface AssistantSocket {
  opened: boolean
  host: string
  token: string
  state?: string
  setHost(host: string, token: string): void
  reconnect(): void
  getPrinterList(): any[] | undefined
  /** Sends one job to the assistant as its "news" event. */
  send(job: unknown): void
  /** The underlying socket, for the assistant's answers to jobs. */
  socket?: { on(event: string, fn: (answer: any) => void): void; off(event: string, fn: (answer: any) => void): void }
}

export interface PrintLibrary {
  hiprint: any
  hiwebSocket: AssistantSocket
}

let loading: Promise<PrintLibrary> | undefined

/**
 * Loads the print library in its own chunk on first use. Its connect-at-load
 * is switched off at once, so no socket opens before a driver asks for one.
 */
export function loadPrintLibrary(): Promise<PrintLibrary> {
  loading ??= import('vue-plugin-hiprint').then((module: any) => {
    module.disAutoConnect()
    return { hiprint: module.hiprint, hiwebSocket: (window as any).hiwebSocket as AssistantSocket }
  })
  return loading
}
