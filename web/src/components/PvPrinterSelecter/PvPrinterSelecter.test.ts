import { createPinia, setActivePinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import PvPrinterSelecter from './index.vue'
import { usePrintStore } from '@/stores/printer'

const drivers = vi.hoisted(() => ({ devices: [] as object[], fail: '' }))
vi.mock('@/print/cache', () => ({
  findPrinterInstance: () => null,
  openPrinterInstance: async (_id: string, record: { name: string }) => {
    if (drivers.fail) throw new Error(drivers.fail)
    return { name: record.name, touch() {}, getDevices: async () => drivers.devices }
  },
}))
const listPrinter = vi.hoisted(() => vi.fn())
vi.mock('@/api/system/printer', () => ({ printerApi: { listPrinter } }))
const openExternal = vi.hoisted(() => vi.fn())
vi.mock('@/desktop', () => ({ openExternal }))
vi.mock('@/config', () => ({
  config: { download: { defPrint: 'https://d', cnPrint: 'https://c' }, print: { launchUrl: 'vtrprint://open' } },
}))
vi.mock('vue-router', () => ({ useRouter: () => ({ push: vi.fn() }) }))

const COMPANY = [
  { _id: 'p1', name: '云盒', type: 'cn-cloud-print', serverUrl: '', deviceId: 'A1', state: 1 },
  { _id: 'p2', name: '中转', type: 'cloud-trans', serverUrl: 'wss://r', deviceId: '1001', state: 1 },
]

type Picker = { choosePrinter: (id: string) => Promise<void> }

function mountPicker(props: object = {}) {
  return mount(PvPrinterSelecter, { props, global: { plugins: [ArcoVue] }, attachTo: document.body })
}

beforeEach(async () => {
  openExternal.mockReset()
  setActivePinia(createPinia())
  listPrinter.mockResolvedValue({ data: COMPANY })
  await usePrintStore().loadPrinters()
  Object.assign(drivers, { devices: [{ name: 'A' }, { name: 'B', isDefault: true }], fail: '' })
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('printer picker', () => {
  it('offers only the allowed kinds', async () => {
    const picker = mountPicker({ allowTypes: ['cn-print', 'cn-cloud-print'] })
    await picker.find('.printer-select').trigger('click')
    await flushPromises()
    const offered = [...document.querySelectorAll('.arco-select-option')].map((o) => o.textContent?.trim())
    expect(offered).toEqual(['菜鸟打印', '云盒'])
  })

  it.each([
    ['the default device', '', 'B'],
    ['a listed device kept', 'A', 'A'],
    ['an unlisted device replaced', 'Z', 'B'],
  ])('choosing a service takes %s', async (_, before, after) => {
    const picker = mountPicker({ deviceId: before })
    await (picker.vm as unknown as Picker).choosePrinter('p1')
    await flushPromises()
    expect(picker.emitted('update:printerName')?.at(-1)).toEqual(['云盒'])
    expect(picker.emitted('update:deviceId')?.at(-1) ?? [before]).toEqual([after])
  })

  it.each([
    ['p2', ['连接【中转】打印机失败！', '服务地址：wss://r', '设备编号：1001', '【Vantro打印助手】', '【运行】']],
    ['cainiao-default', ['连接【菜鸟打印】打印机失败！', '【菜鸟打印助手】']],
    ['p1', ['连接【云盒】打印机失败！', '设备编号：A1']],
  ])('a failing service %s opens the failure dialog for its kind', async (id, texts) => {
    drivers.fail = '连接打印设备失败, 请检查打印组件是否启动'
    const picker = mountPicker({ deviceId: 'A' })
    await (picker.vm as unknown as Picker).choosePrinter(id)
    await flushPromises()
    const dialog = document.querySelector('.arco-modal')!.textContent!
    expect(dialog).toContain('连接失败')
    for (const text of texts) expect(dialog).toContain(text)
    expect(picker.emitted('update:deviceId')?.at(-1)).toEqual([''])
    const launch = [...document.querySelectorAll<HTMLElement>('.arco-modal .arco-link')].find((l) => l.textContent === '【运行】')
    expect(Boolean(launch)).toBe(id === 'p2')
    launch?.click()
    expect(openExternal).toHaveBeenCalledTimes(id === 'p2' ? 1 : 0)
    if (launch) expect(openExternal).toHaveBeenCalledWith('vtrprint://open')
  })

  it('reports a service without devices', async () => {
    drivers.devices = []
    const picker = mountPicker({ printerId: 'p1' })
    await (picker.vm as unknown as { loadDevices: (r: boolean, d: boolean) => Promise<void> }).loadDevices(true, false)
    expect(Message.error).toHaveBeenCalledWith('获取打印设备失败, 请检查打印组件是否运行')
  })
})
