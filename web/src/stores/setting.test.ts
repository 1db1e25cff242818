import { createPinia, setActivePinia } from 'pinia'
import piniaPluginPersistedstate from 'pinia-plugin-persistedstate'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createApp, nextTick } from 'vue'

const api = vi.hoisted(() => ({
  getSettingData: vi.fn(),
  getSettings: vi.fn(),
  saveSettingData: vi.fn(),
  getThemeData: vi.fn(),
  saveThemeData: vi.fn(),
}))
vi.mock('@/api/system/setting', () => ({ settingApi: api }))

const { useSettingStore } = await import('./setting')

function freshStore() {
  const pinia = createPinia()
  pinia.use(piniaPluginPersistedstate)
  createApp({}).use(pinia)
  setActivePinia(pinia)
  return useSettingStore()
}

describe('settings store', () => {
  beforeEach(() => {
    localStorage.clear()
    vi.resetAllMocks()
  })

  it('loads a group from the answer record and keeps it when a load fails', async () => {
    const store = freshStore()
    api.getSettingData.mockResolvedValueOnce({ data: { data: { enableSerialNo: true } } })
    expect(await store.loadSystemSet('stock')).toEqual({ enableSerialNo: true })
    expect(api.getSettingData).toHaveBeenCalledWith({ name: 'stock' })

    api.getSettingData.mockRejectedValueOnce(new Error('down'))
    expect(await store.loadSystemSet('stock')).toBeUndefined()
    api.getSettingData.mockResolvedValueOnce({ data: null })
    expect(await store.loadSystemSet('stock')).toBeUndefined()
    expect(store.getSystemSet('stock')).toEqual({ disableZeroStockOut: false, enableSerialNo: true })

    api.getSettingData.mockResolvedValueOnce({ data: {} })
    expect(await store.loadSystemSet('stock')).toEqual({})
    expect(store.getSystemSet('never')).toEqual({})
  })

  it('merges the groups it initialises, returned values winning', async () => {
    const store = freshStore()
    store.systemSets.sales = { a: 1, b: 2 }
    api.getSettings.mockResolvedValueOnce({
      data: [
        { name: 'sales', data: { b: 3 } },
        { name: 'goods', data: { enableMultiSpec: true } },
      ],
    })
    await store.initSystemSet(['sales', 'goods'])
    expect(api.getSettings).toHaveBeenCalledWith({ names: ['sales', 'goods'] })
    expect(store.getSystemSet('sales')).toEqual({ enableGiftZeroCost: false, a: 1, b: 3 })
    expect(store.getSystemSet('goods')).toEqual({ enableSerialNo: false, enableMultiSpec: true })

    api.getSettings.mockRejectedValueOnce(new Error('down'))
    await expect(store.initSystemSet(['sales'])).resolves.toBeUndefined()
    expect(store.getSystemSet('sales')).toEqual({ enableGiftZeroCost: false, a: 1, b: 3 })
  })

  it('stores a saved group only after the cloud accepted it', async () => {
    const store = freshStore()
    store.systemSets.global = { old: true }
    api.saveSettingData.mockRejectedValueOnce(new Error('refused'))
    await expect(store.saveSystemSet('global', { old: false })).rejects.toThrow('refused')
    expect(store.systemSets.global).toEqual({ old: true })

    api.saveSettingData.mockResolvedValueOnce({ code: 0 })
    expect(await store.saveSystemSet('global', { old: false })).toBe(true)
    expect(api.saveSettingData).toHaveBeenLastCalledWith({ data: { old: false }, name: 'global' })
    expect(store.systemSets.global).toEqual({ old: false })
  })

  it('answers the defaults for what a company never saved, saved values winning', () => {
    const store = freshStore()
    expect(store.getSystemSet('sales')).toEqual({ enableGiftZeroCost: false })
    expect(store.getSystemSet('goods')).toEqual({ enableSerialNo: false, enableMultiSpec: true })
    expect(store.getSystemSet('stock')).toEqual({ disableZeroStockOut: false })
    expect(store.getSystemSet('global')).toEqual({ costCaclType: 1 })
    expect(store.getSystemSet('finance')).toEqual({})

    store.systemSets.global = { costCaclType: 2 }
    expect(store.getSystemSet('global')).toEqual({ costCaclType: 2 })
    store.getSystemSet('stock').disableZeroStockOut = true
    expect(store.getSystemSet('stock')).toEqual({ disableZeroStockOut: false })
    expect(store.systemSets).toEqual({ global: { costCaclType: 2 } })
  })

  it('keeps a layout it saves even when the cloud refuses it', async () => {
    const store = freshStore()
    const layout = { tableColumns: [{ label: '名称', name: 'goods_name', width: '35' }] }
    api.saveThemeData.mockRejectedValueOnce(new Error('refused'))
    await expect(store.saveThemeSet('salesOrdersForm', layout)).rejects.toThrow('refused')
    expect(store.getThemeSet('salesOrdersForm')).toEqual(layout)
    expect(store.getThemeSet('purchaseRefundForm')).toEqual({})
  })

  it('loads layouts and leaves them alone when nothing is stored or the load fails', async () => {
    const store = freshStore()
    api.getThemeData.mockResolvedValueOnce({ data: { data: [{ name: 'f1' }] } })
    expect(await store.loadThemeSet('customTableColumns')).toEqual([{ name: 'f1' }])
    api.getThemeData.mockResolvedValueOnce({ data: null })
    expect(await store.loadThemeSet('customTableColumns')).toBeUndefined()
    api.getThemeData.mockRejectedValueOnce(new Error('down'))
    expect(await store.loadThemeSet('customTableColumns')).toBeUndefined()
    expect(store.getThemeSet('customTableColumns')).toEqual([{ name: 'f1' }])
  })

  it('persists everything under "setting" and reads it back on the next page load', async () => {
    const store = freshStore()
    store.systemSets.sales = { enableGiftZeroCost: true }
    store.themeSets.salesOrdersForm = { tableColumns: [] }
    await nextTick()
    expect(JSON.parse(localStorage.getItem('setting')!)).toEqual({
      systemSets: { sales: { enableGiftZeroCost: true } },
      themeSets: { salesOrdersForm: { tableColumns: [] } },
    })
    const reloaded = freshStore()
    expect(reloaded.getSystemSet('sales')).toEqual({ enableGiftZeroCost: true })
    reloaded.clearAll()
    expect(reloaded.systemSets).toEqual({})
    expect(reloaded.themeSets).toEqual({})
  })

  it('gives each document kind its default columns, and unknown kinds the sales ones', () => {
    const store = freshStore()
    const labels = (kind?: string) => store.getTableColumns(kind).map((c) => c.label)
    expect(labels()).toEqual(['名称', '图片', '编号', '规格', '单位', '数量', '原价', '折扣%', '单价', '金额', '备注'])
    expect(labels('purchase-refund')).toEqual(['名称', '规格', '单位', '退货量', '进价', '金额', '备注'])
    expect(labels('stock-orders')).toHaveLength(9)
    expect(labels('nonsense')).toEqual(labels('sales'))
    store.getTableColumns('sales')[0].label = 'changed'
    expect(labels('sales')[0]).toBe('名称')
  })
})
