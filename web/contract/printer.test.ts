import { beforeAll, describe, expect, it } from 'vitest'
import { printerApi } from '@/api/system/printer'
import { CainiaoCloudPrinter } from '@/print/drivers/CainiaoCloudPrinter'
import { LkCloudPrinter } from '@/print/drivers/LkCloudPrinter'
import { usePrintStore } from '@/stores/printer'
import { signInAsAdministrator, takeShownFailures } from './support/session'

interface Relay {
  codes: Map<string, string>
  tasks: { kind: string; deviceId: string; deviceKey: string; task: any }[]
  calls: { operation: string; body: any }[]
  goOffline(offline?: boolean): void
}
const relay = (globalThis as unknown as { __contractPrintRelay: Relay }).__contractPrintRelay

const LK_KEY = 'lk-secret-0042'
const PNG = 'data:image/png;base64,iVBORw0KGgo='

beforeAll(signInAsAdministrator)

function failureOf(promise: Promise<unknown>) {
  return promise.then(
    () => '',
    () => takeShownFailures().join(),
  )
}

async function rowOf(name: string) {
  const { data } = await printerApi.listPrinter({ pageNo: 1, pageSize: 50, keyword: name })
  return (Array.isArray(data) ? data : data.data).find((row) => row.name === name)!
}

// The printer page and the cloud printer drivers against the local cloud and its relay.
describe('cloud printers', () => {
  it('bind a cn box with the printed code, edit it without one, print an image through it', async () => {
    const form = {
      name: '云盒',
      type: 'cn-cloud-print',
      serverUrl: '',
      deviceId: 'A1',
      deviceKey: '',
      verifyCode: '000000',
      remark: '',
      state: 1,
    }
    await printerApi.getPrinterVerifyCode({ data: { deviceId: 'A1' } })
    expect(await failureOf(printerApi.savePrinter({ data: form, id: '' }))).toContain('验证码错误')
    await printerApi.savePrinter({ data: { ...form, verifyCode: relay.codes.get('A1')! }, id: '' })
    const row = await rowOf('云盒')
    expect(Object.keys(row)).not.toContain('verifyCode')
    await printerApi.savePrinter({ data: { ...form, name: '云盒', remark: '前台', verifyCode: '' }, id: row._id })

    const { data: shown } = await printerApi.getPrinter({ printerId: row._id, data: { detail: true } })
    expect(shown.detail).toEqual({ online: true, status: 'ready', lastTaskTime: null })

    const printer = new CainiaoCloudPrinter(row as any)
    expect(await printer.getDevices()).toEqual([{ name: 'A1', status: 'available', deviceId: 'A1', isDefault: true }])
    expect(await printer.doPrintImage({ dataUrl: PNG }, { deviceId: 'A1' })).toBe(true)
    expect(relay.tasks.at(-1)).toMatchObject({
      kind: 'cn-cloud-print',
      deviceId: 'A1',
      task: { printType: 'imagePrint', documents: [{ content: 'iVBORw0KGgo=' }] },
    })

    const store = usePrintStore()
    await store.loadPrinters()
    expect(store.printers.map((p) => p._id).slice(0, 3)).toEqual(['default', 'cainiao-default', row._id])
  })

  it('print lk pages one after another with the stored key, which no answer holds', async () => {
    const form = {
      name: '链科',
      type: 'lk-cloud-print',
      serverUrl: '',
      deviceId: 'LK1',
      deviceKey: LK_KEY,
      verifyCode: '',
      remark: '',
      state: 1,
    }
    await printerApi.savePrinter({ data: form, id: '' })
    const row = await rowOf('链科')
    await printerApi.savePrinter({ data: { ...form, deviceKey: '' }, id: row._id })
    const answers = JSON.stringify([
      row,
      await printerApi.getPrinter({ printerId: row._id, data: { detail: true } }),
      await printerApi.listPrinter(),
    ])
    expect(answers).not.toContain(LK_KEY)

    const printer = new LkCloudPrinter(row as any)
    await printer.doWhenConnected()
    expect(await printer.getDevices(true)).toEqual([{ name: '前台', port: 1, driver_name: 'ESC' }])
    const before = relay.tasks.length
    const options = { deviceId: '前台', devicePort: 1, driverName: 'ESC' }
    await Promise.all([1, 2, 3].map(() => printer.doPrintImage({ dataUrl: PNG }, options)))
    const sent = relay.tasks.slice(before)
    expect(sent).toHaveLength(3)
    expect(sent.every((t) => t.deviceKey === LK_KEY && t.task.documents[0].content.type === 'jpeg')).toBe(true)
    expect(sent[0].task.options).toEqual({ printer: '前台', devicePort: 1, driverName: 'ESC' })
  })

  it('fail a job with the relay refusal and delete the printer', async () => {
    const row = await rowOf('链科')
    const printer = new LkCloudPrinter(row as any)
    await printer.doWhenConnected()
    relay.goOffline()
    await expect(printer.doPrintImage({ dataUrl: PNG })).rejects.toBeTruthy()
    expect(takeShownFailures().join()).toContain('打印机离线')
    relay.goOffline(false)
    await printerApi.deletePrinter({ printerId: row._id })
    expect(await rowOf('链科')).toBeUndefined()
  })
})
