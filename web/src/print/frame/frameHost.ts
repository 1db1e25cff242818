/**
 * The frame's end: requests come only from the parent window; answers and
 * asks go only to the application's origin.
 */
import { CHANNEL, isFrameMessage, type FrameAskType, type FrameRequestType } from './messages'

export type RequestHandler = (payload: any) => unknown | Promise<{ result: unknown; transfer?: Transferable[] } | unknown>

/** A handler's answer that carries ArrayBuffers to move rather than copy. */
export class Transfer {
  constructor(
    readonly result: unknown,
    readonly transfer: Transferable[],
  ) {}
}

export function serveParent(parent: Window, appOrigin: string, handlers: Partial<Record<FrameRequestType, RequestHandler>>) {
  const asks = new Map<string, { resolve: (v: any) => void; reject: (e: Error) => void }>()
  let askCount = 0

  async function answer(id: string, type: string, payload: unknown) {
    const base = { channel: CHANNEL, id }
    try {
      const handler = Object.hasOwn(handlers, type) ? handlers[type as FrameRequestType] : undefined
      if (!handler) throw new Error('unknown request: ' + type)
      const out = await handler(payload)
      if (out instanceof Transfer) parent.postMessage({ ...base, ok: true, result: out.result }, appOrigin, out.transfer)
      else parent.postMessage({ ...base, ok: true, result: out }, appOrigin)
    } catch (error) {
      parent.postMessage({ ...base, ok: false, error: (error as Error)?.message ?? String(error) }, appOrigin)
    }
  }

  window.addEventListener('message', (event) => {
    if (event.source !== parent || event.origin !== appOrigin || !isFrameMessage(event.data)) return
    const data = event.data
    if (typeof data.askId === 'string') {
      const entry = asks.get(data.askId)
      asks.delete(data.askId)
      if (entry && data.ok) entry.resolve(data.result)
      else entry?.reject(new Error(data.error))
    } else if (typeof data.id === 'string') {
      void answer(data.id, String(data.type), data.payload)
    }
  })

  return {
    ask<T = unknown>(ask: FrameAskType, payload?: unknown): Promise<T> {
      const askId = 'ask-' + ++askCount
      return new Promise<T>((resolve, reject) => {
        asks.set(askId, { resolve, reject })
        parent.postMessage({ channel: CHANNEL, ask, askId, payload }, appOrigin)
      })
    },
  }
}
