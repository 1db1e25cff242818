import { createPinia, setActivePinia } from 'pinia'
import piniaPluginPersistedstate from 'pinia-plugin-persistedstate'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createApp, nextTick } from 'vue'
import type { PrintTpl } from '@/print/templateTypes'
import { usePrintStore } from './printer'

const listPrinter = vi.hoisted(() => vi.fn())
const listTemplate = vi.hoisted(() => vi.fn())
vi.mock('@/api/system/printer', () => ({ printerApi: { listPrinter, listTemplate } }))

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
  listTemplate.mockReset()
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
    store.templates = [{ _id: 't' } as PrintTpl]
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

  it('loads company templates once unless forced and picks those of a kind, disabled ones too', async () => {
    const rows = [
      { _id: 't1', orders_type: ['sales', 'receipt'], state: 1 },
      { _id: 't2', orders_type: ['receipt'], state: 0 },
    ]
    listTemplate.mockResolvedValue({ data: { data: rows, total: 2 } })
    const store = freshStore()
    await store.loadTemplates()
    await store.loadTemplates()
    expect(listTemplate).toHaveBeenCalledTimes(1)
    await store.loadTemplates(true)
    expect(listTemplate).toHaveBeenCalledTimes(2)
    expect(store.getTemplateByType('receipt').map((t) => t._id)).toEqual(['t1', 't2'])
    expect(store.getTemplate('t2')._id).toBe('t2')
    expect(store.getTemplate('gone')._id).toBe('a4')
  })

  it('gives a kind its last template, else its built-in layout, and keeps the choice', async () => {
    const store = freshStore()
    expect(store.getUseTemplate('payment').orders_type).toEqual(['payment'])
    expect(store.getUseTemplate('sales')._id).toBe('a4')
    const chosen = { _id: 'c'.repeat(24), name: '收据', orders_type: ['receipt'] } as any
    store.setUseTemplate('receipt', chosen)
    await nextTick()
    expect(store.getUseTemplate('receipt')).toEqual(chosen)
    expect(JSON.parse(localStorage.getItem('printer')!).useTemplates.receipt._id).toBe('c'.repeat(24))
  })
})
