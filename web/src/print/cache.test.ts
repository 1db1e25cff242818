import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { FakeWebSocket } from '@/test/fakeWebSocket'
import { closeAllPrinterInstances, findPrinterInstance, openPrinterInstance } from './cache'
import type { AssistantSocket } from './library'
import type { PrinterRecord } from './types'

// The assistant's shared socket as the print library keeps it; connects at once.
const assistant = vi.hoisted(() => ({
  opened: false,
  host: '',
  token: '',
  state: undefined as string | undefined,
  hosts: [] as string[],
  list: [{ name: 'HP' }, { name: 'Epson', isDefault: true, clientId: 'c1' }] as any[],
  setHost(host: string, token: string) {
    this.host = host
    this.token = token
    this.opened = true
    this.state = 'connected'
    this.hosts.push(token)
  },
  reconnect() {},
  send() {},
  getPrinterList() {
    return this.list
  },
}))
// `arrival`, when set, is when the library finishes loading.
const library = vi.hoisted(() => ({ arrival: null as Promise<void> | null }))
vi.mock('./library', () => ({
  loadPrintLibrary: async () => {
    await library.arrival
    return { hiprint: {}, hiwebSocket: assistant as AssistantSocket }
  },
}))
vi.mock('@/config', () => ({ config: { print: { assistantToken: 'abcdefghij' } } }))
const api = vi.hoisted(() => ({ doPrint: vi.fn(), getPrinterDevices: vi.fn(), getPrinterTasks: vi.fn() }))
vi.mock('@/api/system/printer', () => ({ printerApi: api }))

const connectingSetHost = assistant.setHost
const pushedList = assistant.list

const local: PrinterRecord = { _id: 'default', name: '默认打印', type: 'local', serverUrl: 'ws://localhost:17521', deviceId: '' }
const trans: PrinterRecord = {
  _id: 't',
  name: '中转',
  type: 'cloud-trans',
  serverUrl: 'wss://relay.example:443',
  deviceId: '1001',
}

beforeEach(() => {
  vi.useFakeTimers()
  library.arrival = null
  Object.assign(assistant, {
    opened: false,
    host: '',
    token: '',
    state: undefined,
    hosts: [],
    list: pushedList,
    setHost: connectingSetHost,
  })
  FakeWebSocket.sockets = []
  vi.stubGlobal('WebSocket', FakeWebSocket)
})
afterEach(() => {
  closeAllPrinterInstances()
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

describe('driver cache', () => {
  it('keeps one driver per service and replaces it on a new address or kind', async () => {
    const first = await openPrinterInstance('default', local)
    expect(await openPrinterInstance('default', local)).toBe(first)
    const moved = await openPrinterInstance('default', { ...local, serverUrl: 'ws://localhost:17600' })
    expect(moved).not.toBe(first)
    const cloud = await openPrinterInstance('default', { ...local, type: 'cn-cloud-print', deviceId: 'A1' })
    expect(cloud.constructor.name).toBe('CainiaoCloudPrinter')
    expect(findPrinterInstance('default')).toBe(cloud)
    expect(await cloud.getDevices()).toEqual([{ name: 'A1', status: 'available', deviceId: 'A1', isDefault: true }])
  })

  it.each(['cloud', 'fax'])('refuses the kind %s', async (type) => {
    await expect(openPrinterInstance('x', { ...local, type })).rejects.toThrow('printer type error')
  })

  it('sweeps a driver unused for over 60 s, spares one in use or busy', async () => {
    const idle = await openPrinterInstance('default', local)
    const used = await openPrinterInstance('cn', { ...local, type: 'cn-cloud-print', deviceId: 'A1' })
    const busy = await openPrinterInstance('lk', { ...local, type: 'lk-cloud-print' })
    api.doPrint.mockReturnValue(new Promise(() => undefined))
    busy.sendJobTask({ jobId: 'slow', run: () => undefined, timeout: 600000 }).catch(() => undefined)
    for (let t = 0; t < 2; t++) {
      await vi.advanceTimersByTimeAsync(50000)
      used.touch()
    }
    await vi.advanceTimersByTimeAsync(11000)
    expect(findPrinterInstance('default')).toBeNull()
    expect(idle.getJobTaskQueue().isPrinting).toBe(false)
    expect(findPrinterInstance('cn')).toBe(used)
    expect(findPrinterInstance('lk')).toBe(busy)
  })
})

describe('print assistant driver', () => {
  it('connects with the token of its device and re-hosts the shared socket in every wait', async () => {
    const defaultDriver = await openPrinterInstance('default', local)
    expect(assistant.token).toBe('abcdefghij-')
    await openPrinterInstance('t', trans)
    expect(assistant).toMatchObject({ host: 'wss://relay.example:443', token: 'abcdefghij-1001' })
    await defaultDriver.doWhenConnected()
    expect(assistant.hosts).toEqual(['abcdefghij-', 'abcdefghij-1001', 'abcdefghij-'])
  })

  it('lists the last pushed printers with a client id and rereads them on refresh', async () => {
    const driver = await openPrinterInstance('default', local)
    const devices = [
      { name: 'HP', clientId: '' },
      { name: 'Epson', isDefault: true, clientId: 'c1' },
    ]
    expect(await driver.getDevices()).toEqual(devices)
    assistant.list = [{ name: 'Canon' }]
    expect(await driver.getDevices()).toEqual(devices)
    expect(await driver.getDevices(true)).toEqual([{ name: 'Canon', clientId: '' }])
  })

  it('starts the 3.5 s wait once the library has loaded, however long that took', async () => {
    library.arrival = new Promise((resolve) => setTimeout(resolve, 5000))
    const opening = openPrinterInstance('default', local).then(
      (driver) => driver.name,
      (e: Error) => e.message,
    )
    await vi.advanceTimersByTimeAsync(5000)
    expect(await opening).toBe('默认打印')
  })

  it('fails the wait after 3.5 s when the assistant is stopped', async () => {
    assistant.setHost = function (host: string, token: string) {
      Object.assign(this, { host, token })
    }
    const opening = openPrinterInstance('default', local).catch((e: Error) => e.message)
    await vi.advanceTimersByTimeAsync(3500)
    expect(await opening).toBe('连接打印设备失败, 请检查打印组件是否启动')
  })
})
