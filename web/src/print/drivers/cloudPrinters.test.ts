import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { CainiaoCloudPrinter } from './CainiaoCloudPrinter'
import { LkCloudPrinter } from './LkCloudPrinter'

const api = vi.hoisted(() => ({ doPrint: vi.fn(), getPrinterDevices: vi.fn(), getPrinterTasks: vi.fn() }))
vi.mock('@/api/system/printer', () => ({ printerApi: api }))

const PNG = 'data:image/png;base64,iVBORw0KGgo='

beforeEach(() => {
  vi.useFakeTimers({ now: new Date(2026, 0, 2, 3, 4, 5) })
  for (const fn of Object.values(api)) fn.mockReset()
  api.getPrinterTasks.mockResolvedValue({ data: [] })
})
afterEach(() => vi.useRealTimers())

describe('cloud printers', () => {
  it('sends a cn page image, then looks up the last minute of tasks', async () => {
    api.doPrint.mockResolvedValue({ data: null })
    const printer = new CainiaoCloudPrinter({ _id: 'p1', name: 'cn', type: 'cn-cloud-print', serverUrl: '', deviceId: 'A1' })
    expect(await printer.doPrintImage({ dataUrl: PNG }, { deviceId: 'A1' })).toBe(true)
    expect(api.doPrint).toHaveBeenCalledWith({
      printerId: 'p1',
      data: {
        taskId: expect.stringMatching(/^job-[0-9a-f-]{36}$/),
        printType: 'imagePrint',
        firstDocumentNumber: 1,
        totalDocumentCount: 1,
        documents: [{ documentID: Date.now(), content: 'iVBORw0KGgo=' }],
        printerId: '',
        deviceId: 'A1',
      },
    })
    await vi.advanceTimersByTimeAsync(2000)
    expect(api.getPrinterTasks).toHaveBeenCalledWith({
      printerId: 'p1',
      data: { startTime: '2026-01-02 03:03:07', endTime: '2026-01-02 03:04:07' },
    })
  })

  it('sends cn waybills with their data as JSON text', async () => {
    api.doPrint.mockResolvedValue({ data: null })
    const printer = new CainiaoCloudPrinter({ _id: 'p1', name: 'cn', type: 'cn-cloud-print', serverUrl: '', deviceId: 'A1' })
    await printer.doPrintWaybill([{ waybillCode: 'W1', printData: { data: { a: 1 }, templateURL: 'https://t/1' } }])
    expect(api.doPrint.mock.calls[0][0].data).toMatchObject({
      printType: 'templatePrint',
      totalDocumentCount: 1,
      documents: [
        { printData: { data: '{"a":1}', templateUrl: 'https://t/1' }, config: { needTopLogo: true, orientation: 'normal' } },
      ],
    })
  })

  it('prints lk pages one after another, each waiting for the cloud', async () => {
    const answers: Array<(v: unknown) => void> = []
    api.doPrint.mockImplementation(() => new Promise((resolve) => answers.push(resolve)))
    const printer = new LkCloudPrinter({ _id: 'p2', name: 'lk', type: 'lk-cloud-print', serverUrl: '', deviceId: 'D' })
    await printer.doWhenConnected()
    const options = { deviceId: 'D', devicePort: 1, driverName: 'drv' }
    const pages = [1, 2, 3].map(() => printer.doPrintImage({ dataUrl: PNG }, options))
    for (let i = 0; i < 3; i++) {
      await vi.advanceTimersByTimeAsync(0)
      expect(api.doPrint).toHaveBeenCalledTimes(i + 1)
      answers[i]({ data: null })
    }
    expect(await Promise.all(pages)).toEqual([true, true, true])
    expect(api.doPrint.mock.calls[0][0].data).toMatchObject({
      printType: 'imagePrint',
      documents: [{ content: { image: 'iVBORw0KGgo=', type: 'jpeg' } }],
      deviceId: 'D',
      options,
    })
  })

  it('fails an lk page with the cloud refusal and a non-image at once', async () => {
    api.doPrint.mockRejectedValue(new Error('设备离线'))
    const printer = new LkCloudPrinter({ _id: 'p2', name: 'lk', type: 'lk-cloud-print', serverUrl: '', deviceId: 'D' })
    await printer.doWhenConnected()
    await expect(printer.doPrintImage({ dataUrl: PNG })).rejects.toThrow('设备离线')
    await expect(printer.doPrintImage({ dataUrl: 'https://x/a.png' })).rejects.toThrow('Invalid image data')
    expect(printer.isPrinting).toBe(false)
  })
})
