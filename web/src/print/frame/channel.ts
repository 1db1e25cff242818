/**
 * The parent's end of the print frame's conversation. The frame runs
 * template scripts, so nothing it posts is trusted: a message counts only
 * when it comes from the frame's own window and answers a request still
 * pending, and every request has its own time limit.
 */
import { CHANNEL, isFrameMessage, type FrameAskType, type FrameRequestType } from './messages'

interface Pending {
  resolve: (value: any) => void
  reject: (error: Error) => void
  timer: ReturnType<typeof setTimeout>
}

export type AskHandler = (payload: any) => unknown | Promise<unknown>

export interface RequestOptions {
  timeout?: number
  transfer?: Transferable[]
}

export const DEFAULT_TIMEOUT = 15000

export class FrameTimeoutError extends Error {}

export class FrameChannel {
  private readonly pending = new Map<string, Pending>()
  private readonly onMessage = (event: MessageEvent) => this.receive(event)

  constructor(
    private readonly target: () => Window | null | undefined,
    private readonly askHandlers: Partial<Record<FrameAskType, AskHandler>> = {},
    private readonly onTimeout: (type: FrameRequestType) => void = () => undefined,
  ) {
    window.addEventListener('message', this.onMessage)
  }

  request<T = unknown>(type: FrameRequestType, payload?: unknown, options: RequestOptions = {}): Promise<T> {
    const frame = this.target()
    if (!frame) return Promise.reject(new Error('打印组件未就绪'))
    const id = crypto.randomUUID()
    return new Promise<T>((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id)
        this.onTimeout(type)
        reject(new FrameTimeoutError('模板渲染超时，已停止'))
      }, options.timeout ?? DEFAULT_TIMEOUT)
      this.pending.set(id, { resolve, reject, timer })
      // The frame is opaque: its origin serialises as "null", so no narrower target exists.
      frame.postMessage({ channel: CHANNEL, id, type, payload }, '*', options.transfer ?? [])
    })
  }

  /** Fails every pending request, as when the frame is dropped. */
  failAll(message: string) {
    for (const [id, entry] of this.pending) {
      clearTimeout(entry.timer)
      entry.reject(new Error(message))
      this.pending.delete(id)
    }
  }

  dispose() {
    this.failAll('打印组件已关闭')
    window.removeEventListener('message', this.onMessage)
  }

  private receive(event: MessageEvent) {
    const frame = this.target()
    if (!frame || event.source !== frame || !isFrameMessage(event.data)) return
    const data = event.data
    if (typeof data.ask === 'string') return void this.answerAsk(frame, data)
    const entry = typeof data.id === 'string' ? this.pending.get(data.id) : undefined
    if (!entry) return
    this.pending.delete(data.id)
    clearTimeout(entry.timer)
    if (data.ok) entry.resolve(data.result)
    else entry.reject(new Error(typeof data.error === 'string' ? data.error : '打印组件出错'))
  }

  private async answerAsk(frame: Window, data: Record<string, any>) {
    const handler = Object.hasOwn(this.askHandlers, data.ask) ? this.askHandlers[data.ask as FrameAskType] : undefined
    const reply = { channel: CHANNEL, askId: String(data.askId) }
    try {
      if (!handler) throw new Error('unknown ask: ' + String(data.ask))
      frame.postMessage({ ...reply, ok: true, result: await handler(data.payload) }, '*')
    } catch (error) {
      frame.postMessage({ ...reply, ok: false, error: (error as Error).message }, '*')
    }
  }
}
