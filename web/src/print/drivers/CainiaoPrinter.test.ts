import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { FakeWebSocket } from '@/test/fakeWebSocket'
import { CainiaoPrinter, imageTask, pdfTask, waybillTask } from './CainiaoPrinter'

const record = { _id: 'cainiao-default', name: '菜鸟打印', type: 'cn-print', serverUrl: 'ws://localhost:13528', deviceId: '' }

beforeEach(() => {
  vi.useFakeTimers({ now: 1_700_000_000_000 })
  FakeWebSocket.sockets = []
  vi.stubGlobal('WebSocket', FakeWebSocket)
})
afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

async function connected() {
  const printer = new CainiaoPrinter(record)
  const ws = FakeWebSocket.last
  ws.open()
  await printer.doWhenConnected()
  return { printer, ws }
}

describe('print component driver', () => {
  it('lists devices with the default marked, in an envelope of its own', async () => {
    const { printer, ws } = await connected()
    const devices = printer.getDevices()
    await vi.advanceTimersByTimeAsync(0)
    const [command] = ws.commands()
    expect(command).toEqual({
      requestID: expect.stringMatching(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/),
      version: '1.0',
      cmd: 'getPrinters',
    })
    ws.receive({
      cmd: 'getPrinters',
      requestID: command.requestID,
      printers: [{ name: 'A' }, { name: 'B' }],
      defaultPrinter: 'B',
    })
    expect(await devices).toEqual([
      { name: 'A', isDefault: false },
      { name: 'B', isDefault: true },
    ])
  })

  it('fails a device list with no answer after 10 s', async () => {
    const { printer, ws } = await connected()
    const devices = printer.getDevices(true).catch((e: Error) => e.message)
    await vi.advanceTimersByTimeAsync(10000)
    expect(await devices).toBe('执行任务超时: ' + ws.commands()[0].requestID)
  })

  it('settles a print on its answer and passes progress on until printed', async () => {
    const { printer, ws } = await connected()
    const notices: unknown[] = []
    const first = printer.doPrintWaybill(
      [{ waybillCode: 'W1', printData: { data: { a: 1 }, templateURL: 't' } }],
      { printer: 'B' },
      (n) => notices.push(n),
    )
    const second = printer.doPrintPdf({ url: 'http://127.0.0.1/x.pdf' }).catch((e: Error) => e.message)
    const [job] = ws.commands()
    expect(job.cmd).toBe('print')
    expect(job.task).toMatchObject({
      taskID: expect.stringMatching(/^job_1_/),
      printer: 'B',
      preview: false,
      previewType: 'pdf',
      printType: 'templatePrint',
    })
    ws.receive({ cmd: 'notifyPrintResult', taskID: job.task.taskID, printer: 'B', taskStatus: 'rendered', printStatus: [] })
    ws.receive({ cmd: 'print', taskID: job.task.taskID, status: 'success' })
    expect(await first).toBe(true)
    ws.receive({ cmd: 'notifyPrintResult', taskID: job.task.taskID, printer: 'B', taskStatus: 'printed', printStatus: [1] })
    ws.receive({ cmd: 'notifyPrintResult', taskID: job.task.taskID, printer: 'B', taskStatus: 'printed', printStatus: [2] })
    expect(notices).toEqual([
      { printer: 'B', status: 'rendered', details: [] },
      { printer: 'B', status: 'printed', details: [1] },
    ])
    const pdf = ws.commands()[1]
    ws.receive({ cmd: 'print', taskID: pdf.task.taskID, status: 'failed', msg: '打印机缺纸' })
    expect(await second).toBe('打印机缺纸')
  })

  it.each([
    [
      'PDF',
      () => pdfTask('u'),
      { printType: 'dirctPrint', documents: [{ documentID: 1_700_000_000_000, contents: [{ data: {}, templateURL: 'u' }] }] },
    ],
    [
      'image',
      () => imageTask('u'),
      {
        printType: 'dirctPrint',
        firstDocumentNumber: 1,
        totalDocumentCount: 1,
        documents: [{ documentID: '1700000000000', contents: [{ data: {}, templateURL: 'u' }] }],
      },
    ],
    [
      'two waybills',
      () =>
        waybillTask([
          { waybillCode: 'W1', printData: { data: { x: 1 }, templateURL: 't1', signature: 's' } },
          { waybillCode: 'W2', printData: { templateURL: 't2' } },
        ]),
      {
        printType: 'templatePrint',
        firstDocumentNumber: 1,
        totalDocumentCount: 2,
        documents: [
          { documentID: 'W1', contents: [{ data: { x: 1 }, templateURL: 't1', signature: 's' }] },
          { documentID: 'W2', contents: [{ data: {}, templateURL: 't2', signature: '' }] },
        ],
      },
    ],
  ])('builds the %s task', (_, build, expected) => {
    expect(build()).toEqual(expected)
  })

  it('stops its socket when destroyed, failing what waits', async () => {
    const { printer, ws } = await connected()
    const job = printer.doPrintPdf({ url: 'u' }).catch((e: Error) => e.message)
    printer.destroy()
    expect(await job).toBe('打印任务被清空')
    expect(ws.closed?.reason).toBe('Manual disconnect')
  })
})
