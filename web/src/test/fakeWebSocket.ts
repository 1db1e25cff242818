/** A WebSocket stand-in whose peer side the test drives. */
export class FakeWebSocket {
  static sockets: FakeWebSocket[] = []
  static get last(): FakeWebSocket {
    return FakeWebSocket.sockets[FakeWebSocket.sockets.length - 1]
  }

  sent: string[] = []
  closed?: { code?: number; reason?: string }
  onopen: ((event?: unknown) => void) | null = null
  onclose: ((event?: unknown) => void) | null = null
  onerror: ((event?: unknown) => void) | null = null
  onmessage: ((event: { data: string }) => void) | null = null

  constructor(readonly url: string) {
    FakeWebSocket.sockets.push(this)
  }

  send(data: string) {
    this.sent.push(data)
  }

  close(code?: number, reason?: string) {
    this.closed = { code, reason }
    this.onclose?.({ code, reason })
  }

  open() {
    this.onopen?.()
  }

  fail() {
    this.onerror?.()
    this.onclose?.({ code: 1006 })
  }

  receive(message: unknown) {
    this.onmessage?.({ data: typeof message === 'string' ? message : JSON.stringify(message) })
  }

  commands(): any[] {
    return this.sent.filter((text) => text !== 'ping').map((text) => JSON.parse(text))
  }
}
