import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { FakeWebSocket } from '@/test/fakeWebSocket'
import { PrinterSocketClient } from './PrinterSocketClient'

beforeEach(() => {
  vi.useFakeTimers()
  FakeWebSocket.sockets = []
  vi.stubGlobal('WebSocket', FakeWebSocket)
})
afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

function client() {
  const socket = new PrinterSocketClient({ url: 'ws://localhost:13528' })
  const events: unknown[] = []
  socket.on('reconnecting', (e) => events.push(e))
  socket.on('reconnectFailed', () => events.push('failed'))
  return { socket, events }
}

describe('socket client', () => {
  it('backs off 3, 6, 9, 12 and 15 s, then gives up', async () => {
    const { socket, events } = client()
    socket.connect()
    FakeWebSocket.last.fail()
    for (const delay of [3000, 6000, 9000, 12000, 15000]) {
      const count = FakeWebSocket.sockets.length
      await vi.advanceTimersByTimeAsync(delay - 1)
      expect(FakeWebSocket.sockets.length).toBe(count)
      await vi.advanceTimersByTimeAsync(1)
      expect(FakeWebSocket.sockets.length).toBe(count + 1)
      FakeWebSocket.last.fail()
    }
    expect(events).toEqual([
      ...[3000, 6000, 9000, 12000, 15000].map((delay, i) => ({ attempt: i + 1, maxAttempts: 5, delay })),
      'failed',
    ])
    await vi.advanceTimersByTimeAsync(60000)
    expect(FakeWebSocket.sockets).toHaveLength(6)
  })

  it('a successful reconnection gives a later outage five attempts again', async () => {
    const { socket, events } = client()
    socket.connect()
    FakeWebSocket.last.fail()
    await vi.advanceTimersByTimeAsync(3000)
    FakeWebSocket.last.open()
    expect(socket.getState()).toEqual({ isConnected: true, isConnecting: false, reconnectCount: 0, url: 'ws://localhost:13528' })
    FakeWebSocket.last.fail()
    expect(events.at(-1)).toEqual({ attempt: 1, maxAttempts: 5, delay: 3000 })
  })

  it('opens no socket after disconnect', async () => {
    const { socket } = client()
    socket.connect()
    FakeWebSocket.last.open()
    socket.disconnect()
    expect(FakeWebSocket.last.closed).toEqual({ code: 1000, reason: 'Manual disconnect' })
    await vi.advanceTimersByTimeAsync(60000)
    expect(FakeWebSocket.sockets).toHaveLength(1)
    expect(socket.send('x')).toBe(false)
  })

  it('pings every 30 s only while connected', async () => {
    const { socket } = client()
    socket.connect()
    const ws = FakeWebSocket.last
    ws.open()
    await vi.advanceTimersByTimeAsync(60000)
    expect(ws.sent).toEqual(['ping', 'ping'])
    ws.onerror?.()
    await vi.advanceTimersByTimeAsync(60000)
    expect(ws.sent).toEqual(['ping', 'ping'])
  })

  it('routes commands, keeps raw text and survives a throwing handler', () => {
    const { socket } = client()
    const seen: unknown[] = []
    socket.onMessage('print', () => {
      throw new Error('bad')
    })
    socket.onMessage('print', (m) => seen.push(['first', m.taskID]))
    socket.on('rawMessage', (m) => seen.push(['raw', m]))
    socket.connect()
    FakeWebSocket.last.open()
    FakeWebSocket.last.receive({ cmd: 'print', taskID: 't1' })
    FakeWebSocket.last.receive('not json')
    socket.onMessage('print', (m) => seen.push(['replaced', m.taskID]), true)
    FakeWebSocket.last.receive({ cmd: 'print', taskID: 't2' })
    expect(seen).toEqual([
      ['first', 't1'],
      ['raw', { cmd: 'print', taskID: 't1' }],
      ['raw', 'not json'],
      ['replaced', 't2'],
      ['raw', { cmd: 'print', taskID: 't2' }],
    ])
  })
})
