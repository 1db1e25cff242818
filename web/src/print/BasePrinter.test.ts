import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { BasePrinter } from './BasePrinter'
import type { JobTask } from './types'

class TestPrinter extends BasePrinter {
  sent: string[] = []
  job(jobId: string, timeout?: number): [JobTask, Promise<unknown>] {
    const task = { jobId, timeout, run: () => void this.sent.push(jobId) }
    const outcome = this.sendJobTask(task).then(
      (r) => `ok:${r.jobId}`,
      (e: Error) => `fail:${e.message}`,
    )
    return [task, outcome]
  }
}

function connectedPrinter() {
  const printer = new TestPrinter({ _id: 'p', name: 'P', type: 'local', serverUrl: '', deviceId: '' })
  printer.isConnected = true
  return printer
}

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

describe('job queue', () => {
  it('runs one job at a time in order and goes on after a refusal', async () => {
    const printer = connectedPrinter()
    const [, a] = printer.job('a')
    const [, b] = printer.job('b')
    expect(printer.sent).toEqual(['a'])
    printer.callbackJobTask({ jobId: 'a', success: false, message: '缺纸' })
    expect(printer.sent).toEqual(['a', 'b'])
    printer.callbackJobTask({ jobId: 'b', success: true })
    expect(await Promise.all([a, b])).toEqual(['fail:缺纸', 'ok:b'])
    expect(printer.isPrinting).toBe(false)
  })

  it('fails a job without an answer, frees the driver and ignores the late answer', async () => {
    const printer = connectedPrinter()
    const [, a] = printer.job('job_1_1')
    const [, b] = printer.job('b', 20000)
    const [, c] = printer.job('c', 5000)
    await vi.advanceTimersByTimeAsync(5000)
    expect(await c).toBe('fail:执行任务超时: c')
    await vi.advanceTimersByTimeAsync(5000)
    expect(await a).toBe('fail:执行任务超时: job_1_1')
    // The queued job that expired was never sent; the next one started.
    expect(printer.sent).toEqual(['job_1_1', 'b'])
    printer.callbackJobTask({ jobId: 'job_1_1', success: true })
    expect(printer.isPrinting).toBe(true)
    printer.callbackJobTask({ jobId: 'b', success: true })
    expect(await b).toBe('ok:b')
    expect(printer.isPrinting).toBe(false)
  })

  it('never starts a second job on an answer for a queued one', () => {
    const printer = connectedPrinter()
    printer.job('a')
    printer.job('b')
    printer.callbackJobTask({ jobId: 'b', success: true })
    expect(printer.sent).toEqual(['a'])
    expect(printer.jobTaskQueue.map((t) => t.jobId)).toEqual(['b'])
  })

  it('clears the waiting jobs and destroy answers every caller', async () => {
    const printer = connectedPrinter()
    const outcomes = ['a', 'b', 'c', 'd'].map((id) => printer.job(id)[1])
    expect(printer.clearJobTaskQueue()).toBe(3)
    printer.destroy()
    expect(await Promise.all(outcomes)).toEqual(Array(4).fill('fail:打印任务被清空'))
    expect(printer.getJobTaskQueue()).toEqual({ queue: [], isPrinting: false, connected: true })
  })

  it('reports a send that throws and runs the next job', async () => {
    const printer = connectedPrinter()
    const errors: unknown[] = []
    printer.emit = (event, data) => void errors.push([event, data])
    const broken = printer
      .sendJobTask({
        jobId: 'x',
        run: () => {
          throw new Error('断开')
        },
      })
      .catch((e: Error) => e.message)
    const [, next] = printer.job('y')
    expect(await broken).toBe('断开')
    expect(printer.sent).toEqual(['y'])
    expect(errors).toEqual([['error', { jobId: 'x', error: '断开' }]])
    printer.callbackJobTask({ jobId: 'y', success: true })
    expect(await next).toBe('ok:y')
  })

  it('holds jobs until connected', () => {
    const printer = connectedPrinter()
    printer.isConnected = false
    printer.job('a')
    expect(printer.sent).toEqual([])
    printer.isConnected = true
    printer.processJobTaskQueue()
    expect(printer.sent).toEqual(['a'])
  })
})

describe('connection wait', () => {
  it('gives up after 3,500 ms when the service never answers', async () => {
    const printer = connectedPrinter()
    printer.reconnect = () => undefined
    const wait = printer.doWhenConnected().catch((e: Error) => e.message)
    await vi.advanceTimersByTimeAsync(3499)
    let settled = false
    wait.then(() => (settled = true))
    await Promise.resolve()
    expect(settled).toBe(false)
    await vi.advanceTimersByTimeAsync(1)
    expect(await wait).toBe('连接打印设备失败, 请检查打印组件是否启动')
  })

  it('the base operations refuse with their own texts', async () => {
    const printer = connectedPrinter()
    const refusals = await Promise.all(
      [
        printer.doPrint(1),
        printer.doPrintImage(1),
        printer.doPrintPdf(1),
        printer.doPrintHtml(''),
        printer.doPrintWaybill([]),
        printer.doPrintCommands([]),
      ].map((p) => p.catch((e: Error) => e.message)),
    )
    expect(refusals).toEqual([
      '当前打印机不支持该打印类型',
      '当前打印机不支持打印图片',
      '当前打印机不支持打印Pdf',
      '当前打印机不支持打印Html',
      '当前打印机不支持打印快递面单',
      '当前打印机不支持打印指令',
    ])
    expect(printer.generateJobId()).toMatch(/^job_1_\d+$/)
    expect(printer.generateJobId()).toMatch(/^job_2_\d+$/)
  })
})
