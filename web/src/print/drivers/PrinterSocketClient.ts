export interface SocketClientOptions {
  url?: string
  protocols?: string | string[]
  reconnectAttempts?: number
  reconnectInterval?: number
  heartbeatInterval?: number
  heartbeatMessage?: string
}

type Handler = (data?: any) => void

/**
 * A WebSocket client that reconnects with a growing delay (interval × attempt)
 * and sends a heartbeat while connected. Messages are JSON with a `cmd`.
 */
export class PrinterSocketClient {
  readonly options: Required<Omit<SocketClientOptions, 'protocols'>> & { protocols?: string | string[] }
  ws: WebSocket | null = null
  reconnectCount = 0
  isConnected = false
  isConnecting = false
  heartbeatTimer: ReturnType<typeof setInterval> | null = null
  reconnectTimer: ReturnType<typeof setTimeout> | null = null
  eventHandlers = new Map<string, Set<Handler>>()
  messageHandlers = new Map<string, Set<Handler>>()

  constructor(options: SocketClientOptions = {}) {
    this.options = {
      url: '',
      reconnectAttempts: 5,
      reconnectInterval: 3000,
      heartbeatInterval: 30000,
      heartbeatMessage: 'ping',
      ...options,
    }
    this.on('open', () => {
      this.isConnected = true
      this.isConnecting = false
      this.reconnectCount = 0
      this.startHeartbeat()
    })
    this.on('close', () => {
      this.isConnected = false
      this.isConnecting = false
      this.stopHeartbeat()
      this.reconnect()
    })
    this.on('error', () => {
      this.isConnected = false
      this.isConnecting = false
      this.stopHeartbeat()
    })
    this.on('message', (data: string) => this.handleMessage(data))
  }

  connect(url = this.options.url) {
    if (this.isConnected || this.isConnecting) return
    this.options.url = url
    this.isConnecting = true
    try {
      const ws = new WebSocket(url, this.options.protocols)
      this.ws = ws
      ws.onopen = () => this.ws === ws && this.emit('open')
      // A socket dropped by `disconnect` reports nothing more.
      ws.onclose = (event) => this.ws === ws && this.emit('close', event)
      ws.onerror = (event) => this.ws === ws && this.emit('error', event ?? new Error('WebSocket error'))
      ws.onmessage = (event) => this.emit('message', event.data)
    } catch {
      this.isConnecting = false
      this.reconnect()
    }
  }

  send(data: unknown, _kind = 'text'): boolean {
    if (!this.isConnected || !this.ws) return false
    try {
      this.ws.send(typeof data === 'string' ? data : JSON.stringify(data))
      return true
    } catch {
      return false
    }
  }

  sendJson(data: object): boolean {
    return this.send(data)
  }

  on(event: string, handler: Handler) {
    if (!this.eventHandlers.has(event)) this.eventHandlers.set(event, new Set())
    this.eventHandlers.get(event)!.add(handler)
  }

  off(event: string, handler: Handler) {
    this.eventHandlers.get(event)?.delete(handler)
  }

  onMessage(cmd: string, handler: Handler, replace = false) {
    if (replace || !this.messageHandlers.has(cmd)) this.messageHandlers.set(cmd, new Set())
    this.messageHandlers.get(cmd)!.add(handler)
  }

  emit(event: string, data?: unknown) {
    for (const handler of this.eventHandlers.get(event) ?? []) {
      try {
        handler(data)
      } catch {
        // One listener's fault must not stop the others.
      }
    }
  }

  startHeartbeat() {
    this.stopHeartbeat()
    this.heartbeatTimer = setInterval(() => {
      if (this.isConnected) this.send(this.options.heartbeatMessage)
    }, this.options.heartbeatInterval)
  }

  stopHeartbeat() {
    if (this.heartbeatTimer) clearInterval(this.heartbeatTimer)
    this.heartbeatTimer = null
  }

  reconnect() {
    const { reconnectAttempts, reconnectInterval } = this.options
    if (this.reconnectCount >= reconnectAttempts) {
      this.emit('reconnectFailed')
      return
    }
    this.cancelReconnect()
    this.reconnectCount += 1
    const delay = reconnectInterval * this.reconnectCount
    this.emit('reconnecting', { attempt: this.reconnectCount, maxAttempts: reconnectAttempts, delay })
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null
      this.connect()
    }, delay)
  }

  disconnect(code = 1000, reason = 'Manual disconnect') {
    this.stopHeartbeat()
    this.cancelReconnect()
    const ws = this.ws
    this.ws = null
    ws?.close(code, reason)
    this.isConnected = false
    this.isConnecting = false
    this.reconnectCount = 0
  }

  getState() {
    return {
      isConnected: this.isConnected,
      isConnecting: this.isConnecting,
      reconnectCount: this.reconnectCount,
      url: this.options.url,
    }
  }

  private cancelReconnect() {
    if (this.reconnectTimer) clearTimeout(this.reconnectTimer)
    this.reconnectTimer = null
  }

  private handleMessage(raw: string) {
    let message: any = raw
    try {
      message = JSON.parse(raw)
    } catch {
      // Passed on as raw text.
    }
    if (message && typeof message === 'object' && message.cmd) {
      for (const handler of this.messageHandlers.get(message.cmd) ?? []) {
        try {
          handler(message)
        } catch {
          // A handler's fault is its own.
        }
      }
    }
    this.emit('rawMessage', message)
  }
}
