/**
 * The sandboxed frame element of a print or design view, built on first
 * use. A frame that ran past a request's limit may still be busy: it is
 * dropped, and a new one is built when next needed.
 */
import { config } from '@/config'
import { FrameChannel, type AskHandler } from './channel'
import { frameDocument } from './frameDocument'
import type { FrameAskType } from './messages'

export function sandboxedFrame(
  mode: 'render' | 'design',
  className: string,
  host: () => HTMLElement | undefined,
  asks: Partial<Record<FrameAskType, AskHandler>>,
) {
  let frame: HTMLIFrameElement | undefined
  let ready: Promise<Window> | undefined
  let refuseOpen: ((error: Error) => void) | undefined

  // A frame removed before it loaded never will: whoever waits for it is told.
  function drop() {
    refuseOpen?.(new Error('打印组件已关闭'))
    refuseOpen = undefined
    frame?.remove()
    frame = undefined
    ready = undefined
  }

  const channel = new FrameChannel(() => frame?.contentWindow, asks, drop)

  function open(): Promise<Window> {
    ready ??= new Promise<Window>((resolve, reject) => {
      refuseOpen = reject
      const element = document.createElement('iframe')
      element.setAttribute('sandbox', 'allow-scripts')
      element.className = className
      element.srcdoc = frameDocument({ app: location.origin, storage: config.print.storageOrigin }, mode)
      element.addEventListener(
        'load',
        () => {
          refuseOpen = undefined
          if (element.contentWindow) resolve(element.contentWindow)
          else reject(new Error('打印组件加载失败'))
        },
        { once: true },
      )
      host()?.replaceChildren(element)
      frame = element
    })
    return ready
  }

  return {
    channel,
    open,
    /** Whether a frame stands now (nothing to clear otherwise). */
    exists: () => !!frame,
    dispose() {
      channel.dispose()
      drop()
    },
  }
}
