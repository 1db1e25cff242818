import { createPinia, setActivePinia } from 'pinia'
import piniaPluginPersistedstate from 'pinia-plugin-persistedstate'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createApp, nextTick } from 'vue'
import { usePrintStore } from './printer'

const listPrinter = vi.hoisted(() => vi.fn())
vi.mock('@/api/system/printer', () => ({ printerApi: { listPrinter } }))

function freshStore() {
  const pinia = createPinia()
  pinia.use(piniaPluginPersistedstate)
  createApp({}).use(pinia)
  setActivePinia(pinia)
  return usePrintStore()
}

beforeEach(() => {
  localStorage.clear()
  listPrinter.mockReset()
})

describe('printer store', () => {
  it.each([
    ['rows', (rows: object[]) => rows],
    ['a page', (rows: object[]) => ({ data: rows, total: rows.length })],
  ])('lists the built-ins first and only enabled services, from %s', async (_, shape) => {
    listPrinter.mockResolvedValue({
      data: shape([
        { _id: 'a', state: 1 },
        { _id: 'b', state: 0 },
        { _id: 'c', state: 1 },
      ]),
    })
    const store = freshStore()
    store.setPrinterId('c')
    await store.loadPrinters()
    expect(listPrinter).toHaveBeenCalledWith({ state: 1 })
    expect(store.printers.map((p) => p._id)).toEqual(['default', 'cainiao-default', 'a', 'c'])
    expect(store.usePrinterId).toBe('c')
    expect(store.getPrinterName('cainiao-default')).toBe('菜鸟打印')
    expect(store.getPrinter('b')).toBeNull()
  })

  it('persists the services and choices, never the loaded templates', async () => {
    const store = freshStore()
    expect(store.printers.map((p) => p._id)).toEqual(['default'])
    store.setDeviceId('HP')
    store.templates = [{ _id: 't' }]
    await nextTick()
    expect(Object.keys(JSON.parse(localStorage.getItem('printer')!)).sort()).toEqual([
      'printers',
      'useDeviceId',
      'usePrinterId',
      'useTemplates',
    ])
    expect(freshStore().useDeviceId).toBe('HP')
  })

  it('passes a failed load on and keeps the list', async () => {
    listPrinter.mockRejectedValue(new Error('网络错误'))
    const store = freshStore()
    await expect(store.loadPrinters()).rejects.toThrow('网络错误')
    expect(store.printers.map((p) => p._id)).toEqual(['default'])
  })
})
