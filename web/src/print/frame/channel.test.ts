import { afterEach, describe, expect, it, vi } from 'vitest'
import { FrameChannel, FrameTimeoutError } from './channel'
import { CHANNEL } from './messages'

function fakeFrame() {
  const posted: any[] = []
  const frame = { postMessage: (message: any) => posted.push(message) } as unknown as Window
  return { frame, posted }
}

const deliver = (source: unknown, data: unknown) =>
  window.dispatchEvent(new MessageEvent('message', { data, source: source as Window }))

describe('FrameChannel', () => {
  let channel: FrameChannel | undefined
  afterEach(() => {
    channel?.dispose()
    vi.useRealTimers()
  })

  it('settles a request only by the frame answering its pending id', async () => {
    const { frame, posted } = fakeFrame()
    const other = fakeFrame().frame
    channel = new FrameChannel(() => frame)
    const answer = channel.request('html', { all: true })
    const { id } = posted[0]
    expect(posted[0]).toMatchObject({ channel: CHANNEL, type: 'html', payload: { all: true } })
    deliver(other, { channel: CHANNEL, id, ok: true, result: 'from elsewhere' })
    deliver(frame, { channel: CHANNEL, id: 'guessed', ok: true, result: 'forged' })
    deliver(frame, { id, ok: true, result: 'no channel' })
    deliver(frame, { channel: CHANNEL, id, ok: true, result: '<p>1</p>' })
    deliver(frame, { channel: CHANNEL, id, ok: false, error: 'late second answer' })
    await expect(answer).resolves.toBe('<p>1</p>')
  })

  it("passes on the frame's refusal and fails on its time-out, dropping the frame", async () => {
    vi.useFakeTimers()
    const { frame, posted } = fakeFrame()
    const dropped = vi.fn()
    channel = new FrameChannel(() => frame, {}, dropped)
    const refused = channel.request('render')
    deliver(frame, { channel: CHANNEL, id: posted[0].id, ok: false, error: '模板脚本超时：A4' })
    await expect(refused).rejects.toThrow('模板脚本超时：A4')
    const slow = channel.request('pdf', undefined, { timeout: 500 })
    vi.advanceTimersByTime(500)
    await expect(slow).rejects.toBeInstanceOf(FrameTimeoutError)
    expect(dropped).toHaveBeenCalledWith('pdf')
    deliver(frame, { channel: CHANNEL, id: posted[1].id, ok: true, result: 'too late' })
  })

  it("answers the frame's asks by its handlers and refuses unknown ones", async () => {
    const { frame, posted } = fakeFrame()
    channel = new FrameChannel(() => frame, { panelState: (name) => ({ name, collapsed: true }) })
    deliver(frame, { channel: CHANNEL, ask: 'panelState', askId: 'a1', payload: 'settings' })
    deliver(frame, { channel: CHANNEL, ask: 'toString', askId: 'a2' })
    await vi.waitFor(() => expect(posted).toHaveLength(2))
    posted.sort((a, b) => a.askId.localeCompare(b.askId))
    expect(posted[0]).toEqual({ channel: CHANNEL, askId: 'a1', ok: true, result: { name: 'settings', collapsed: true } })
    expect(posted[1]).toMatchObject({ askId: 'a2', ok: false })
  })

  it('fails at once without a frame', async () => {
    channel = new FrameChannel(() => null)
    await expect(channel.request('clear')).rejects.toThrow('打印组件未就绪')
  })
})
