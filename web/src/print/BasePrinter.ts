import { failureText } from '@/utils/failureText'
import {
  PrinterType,
  TEXT_CONNECT_FAILED,
  TEXT_PRINT_FAILED,
  TEXT_QUEUE_CLEARED,
  type JobResult,
  type JobTask,
  type PrinterDevice,
  type PrinterRecord,
} from './types'

export const CONNECT_WAIT_MS = 3500
export const DEFAULT_JOB_TIMEOUT_MS = 10000

interface JobCallback {
  resolve: (result: JobResult<any>) => void
  reject: (error: Error) => void
  timer: ReturnType<typeof setTimeout>
}

/**
 * A print service driver: one job at a time, first in first out, each with
 * its own time-out. Drivers override the operations their service offers.
 */
export abstract class BasePrinter {
  printerId: string
  name = 'Printer'
  type: string = PrinterType.Local
  serverUrl = ''
  isConnected = false
  isPrinting = false
  lastActiveTime = Date.now()
  timeout = DEFAULT_JOB_TIMEOUT_MS
  jobTaskQueue: JobTask[] = []
  jobCallbacks = new Map<string, JobCallback>()
  jobIdCounter = 1
  devices: PrinterDevice[] = []
  // The job whose answer may release the queue; answers for any other job change nothing.
  private inFlightJobId: string | null = null

  constructor(record: PrinterRecord) {
    this.printerId = record._id
    this.name = record.name || this.name
    this.type = record.type || this.type
    this.serverUrl = record.serverUrl ?? ''
  }

  /** Marks the driver as in use, so the idle sweep spares it. */
  touch() {
    this.lastActiveTime = Date.now()
  }

  doWhenConnected(): Promise<true> {
    this.touch()
    return new Promise((resolve, reject) => {
      let settled = false
      this.reconnect(() => {
        if (settled) return
        settled = true
        this.isConnected = true
        resolve(true)
      }, 3)
      setTimeout(() => {
        if (settled) return
        settled = true
        reject(new Error(TEXT_CONNECT_FAILED))
      }, CONNECT_WAIT_MS)
    })
  }

  generateJobId(): string {
    return `job_${this.jobIdCounter++}_${Date.now()}`
  }

  async getDevices(_refresh = false): Promise<PrinterDevice[]> {
    return this.devices
  }

  setDevices(devices: PrinterDevice[]) {
    this.devices = devices
  }

  async getDevice(name: string): Promise<PrinterDevice | null> {
    const find = () => this.devices.find((device) => device.name === name) ?? null
    return find() ?? (await this.getDevices(true), find())
  }

  reconnect(callback: () => void, _attempts = 3) {
    callback()
  }

  doPrint(_data: unknown, _options?: unknown, _notify?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持该打印类型'))
  }

  doPrintImage(_data: unknown, _options?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持打印图片'))
  }

  doPrintPdf(_data: unknown, _options?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持打印Pdf'))
  }

  doPrintHtml(_html: string, _options?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持打印Html'))
  }

  doPrintWaybill(_waybills: unknown, _options?: unknown, _notify?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持打印快递面单'))
  }

  doPrintCommands(_commands: unknown, _options?: unknown, _notify?: unknown): Promise<unknown> {
    return Promise.reject(new Error('当前打印机不支持打印指令'))
  }

  /** Drops everything; no caller is left waiting. */
  destroy() {
    const callers = [...this.jobCallbacks.keys()]
    this.jobTaskQueue = []
    for (const jobId of callers) this.failCaller(jobId, TEXT_QUEUE_CLEARED)
    this.isPrinting = false
    this.inFlightJobId = null
    this.devices = []
  }

  sendJobTask<T = unknown>(task: JobTask): Promise<JobResult<T>> {
    this.touch()
    const timeout = task.timeout || DEFAULT_JOB_TIMEOUT_MS
    return new Promise<JobResult<T>>((resolve, reject) => {
      const timer = setTimeout(() => this.expireJob(task.jobId), timeout)
      this.jobCallbacks.set(task.jobId, { resolve, reject, timer })
      if (this.isPrinting || !this.isConnected) this.jobTaskQueue.push(task)
      else this.executeJobTask(task)
    })
  }

  callbackJobTask(result: JobResult<any>) {
    if (result.jobId !== this.inFlightJobId) return
    this.touch()
    const caller = this.takeCaller(result.jobId)
    if (caller) {
      if (result.success) caller.resolve(result)
      else caller.reject(new Error(result.message || TEXT_PRINT_FAILED))
    }
    this.finishInFlight()
  }

  executeJobTask(task: JobTask) {
    this.isPrinting = true
    this.inFlightJobId = task.jobId
    try {
      const sent = task.run()
      if (sent instanceof Promise) sent.catch((error) => this.failInFlight(task.jobId, error))
    } catch (error) {
      this.failInFlight(task.jobId, error)
    }
  }

  processJobTaskQueue() {
    if (this.isPrinting) return
    const next = this.jobTaskQueue.shift()
    if (next) this.executeJobTask(next)
  }

  getJobTaskQueue() {
    return { queue: this.jobTaskQueue, isPrinting: this.isPrinting, connected: this.isConnected }
  }

  clearJobTaskQueue(): number {
    const dropped = this.jobTaskQueue
    this.jobTaskQueue = []
    for (const task of dropped) this.failCaller(task.jobId, TEXT_QUEUE_CLEARED)
    return dropped.length
  }

  emit(_event: string, _data?: unknown) {}

  handleError({ jobId, error }: { jobId: string; error?: string }) {
    this.failCaller(jobId, error || '发生错误')
    if (jobId === this.inFlightJobId) this.finishInFlight()
    this.emit('error', { jobId, error: error || '未知错误' })
  }

  /** True while the driver has a job running or waiting. */
  get isBusy(): boolean {
    return this.isPrinting || this.jobTaskQueue.length > 0
  }

  private failInFlight(jobId: string, error: unknown) {
    this.handleError({ jobId, error: failureText(error, '执行任务失败') })
  }

  // A job that timed out must not hold the driver: unsent, it is dropped; sent, the next one starts.
  private expireJob(jobId: string) {
    if (!this.jobCallbacks.has(jobId)) return
    this.failCaller(jobId, '执行任务超时: ' + jobId)
    this.jobTaskQueue = this.jobTaskQueue.filter((task) => task.jobId !== jobId)
    if (jobId === this.inFlightJobId) this.finishInFlight()
  }

  private finishInFlight() {
    this.inFlightJobId = null
    this.isPrinting = false
    this.processJobTaskQueue()
  }

  private takeCaller(jobId: string): JobCallback | undefined {
    const caller = this.jobCallbacks.get(jobId)
    if (!caller) return undefined
    clearTimeout(caller.timer)
    this.jobCallbacks.delete(jobId)
    return caller
  }

  private failCaller(jobId: string, message: string) {
    this.takeCaller(jobId)?.reject(new Error(message))
  }
}
