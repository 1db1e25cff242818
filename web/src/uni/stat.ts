import { uniCloud } from './cloud'
import { getSystemInfoSync } from './system-info'

/** What the router hooks tell of a page they show or hide. */
export interface PageRecord {
  name: string
  title?: string
  path: string
  query?: Record<string, unknown>
  params?: Record<string, unknown>
}

interface StatRecord {
  type: string
  time: number
  data: unknown
}

const FLUSH_DELAY_MS = 3000

// Read once at load: this also creates and stores the device id.
const systemInfo = getSystemInfoSync()
const receiver = uniCloud.importObject('uni-stat-receiver', { customUI: true })
let pending: StatRecord[] = []
let flushTimer: ReturnType<typeof setTimeout> | undefined

function flush(): void {
  flushTimer = undefined
  const records = pending
  pending = []
  const { deviceId, appId, appVersion, uniPlatform } = systemInfo
  receiver.report({ deviceId, appId, appVersion, uniPlatform, records }).catch(() => undefined)
}

/** Queues a record; records go to the receiver in batches. */
export function report(type: string, data: unknown = {}): void {
  pending.push({ type, time: Date.now(), data })
  flushTimer ??= setTimeout(flush, FLUSH_DELAY_MS)
}

export function reportLaunch(): void {
  report('launch', { path: window.location.pathname + window.location.hash })
}

export function reportPageShow(page: PageRecord): void {
  report('pageShow', page)
}

export function reportPageHide(page: PageRecord): void {
  report('pageHide', page)
}
