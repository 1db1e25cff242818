/** What the parent and the print frame say to each other. */
export type FrameRequestType = 'render' | 'html' | 'pageImages' | 'pdf' | 'design' | 'getTemplateJson' | 'clear'

/** What the frame may ask the parent for while it works. */
export type FrameAskType = 'panelState' | 'setPanelState' | 'imageOption'

export interface FrameRequest {
  channel: typeof CHANNEL
  id: string
  type: FrameRequestType
  payload?: unknown
}

export interface FrameAnswer {
  channel: typeof CHANNEL
  id: string
  ok: boolean
  result?: unknown
  error?: string
}

export interface FrameAsk {
  channel: typeof CHANNEL
  ask: FrameAskType
  askId: string
  payload?: unknown
}

export interface FrameReply {
  channel: typeof CHANNEL
  askId: string
  ok: boolean
  result?: unknown
  error?: string
}

export const CHANNEL = 'pv-print-frame'

export function isFrameMessage(data: unknown): data is Record<string, any> {
  return !!data && typeof data === 'object' && (data as any).channel === CHANNEL
}
