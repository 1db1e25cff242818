import { createPinia, setActivePinia } from 'pinia'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, inject, nextTick, type Ref } from 'vue'
import { flushPromises, mount } from '@vue/test-utils'
import { ORDERS_GOODS_COLUMNS, type ThemeColumn } from '@/api/enums/ordersColumns'

const api = vi.hoisted(() => ({ getThemeData: vi.fn(), saveThemeData: vi.fn() }))
vi.mock('@/api/system/setting', () => ({ settingApi: api }))

const { useOrdersTheme } = await import('./useOrdersTheme')
const { useSettingStore } = await import('@/stores/setting')

const LAYOUTS: [string, string, number][] = [
  ['salesOrdersForm', 'sales', 11],
  ['salesOrdersDetail', 'sales', 11],
  ['salesRefundForm', 'sales-refund', 7],
  ['salesRefundDetail', 'sales-refund', 7],
  ['purchaseOrdersForm', 'purchase', 9],
  ['purchaseOrdersDetail', 'purchase', 9],
  ['purchaseRefundForm', 'purchase-refund', 7],
  ['purchaseRefundDetail', 'purchase-refund', 7],
  ['stockOrdersForm', 'stock-orders', 9],
]

function mountScreen(name: string, ordersType: string) {
  const shown: { columns: ThemeColumn[]; success?: (c: ThemeColumn[]) => void } = { columns: [] }
  const Drawer = defineComponent({
    setup(_, { expose }) {
      expose({ show: (columns: ThemeColumn[], { success }: any) => Object.assign(shown, { columns, success }) })
      return () => null
    },
  })
  let provided: Ref<ThemeColumn[]> | undefined
  const Child = defineComponent({
    setup() {
      provided = inject<Ref<ThemeColumn[]>>('theme-table-columns')
      return () => null
    },
  })
  let theme!: ReturnType<typeof useOrdersTheme>
  const Screen = defineComponent({
    setup() {
      theme = useOrdersTheme({ name, ordersType })
      return () => h('div', [h(Drawer, { ref: 'PvTableSetDrawerRef' }), h(Child)])
    },
  })
  mount(Screen)
  return { theme, shown, provided: () => provided!.value }
}

describe('order-line layouts', () => {
  beforeEach(() => {
    localStorage.clear()
    vi.resetAllMocks()
    api.getThemeData.mockResolvedValue({ data: null })
    setActivePinia(createPinia())
  })

  it.each(LAYOUTS)('%s shows the %s defaults without a stored layout', async (name, kind, count) => {
    const { theme, provided } = mountScreen(name, kind)
    await flushPromises()
    expect(api.getThemeData).toHaveBeenCalledWith({ name })
    expect(theme.tableColumns.value).toHaveLength(count)
    expect(provided()).toBe(theme.tableColumns.value)
  })

  it('uses a stored layout once it loads', async () => {
    api.getThemeData.mockResolvedValue({ data: { data: { tableColumns: [{ label: '名称', name: 'goods_name', width: '35' }] } } })
    const { theme } = mountScreen('salesOrdersForm', 'sales')
    await flushPromises()
    expect(theme.tableColumns.value.map((c) => c.name)).toEqual(['goods_name'])
  })

  it.each([
    ['a list', [{ name: 'goods_name' }]],
    ['no columns', { tableColumns: [] }],
    ['columns not a list', { tableColumns: 'x' }],
    ['a column without a name', { tableColumns: [{ name: 'goods_name' }, { label: '数量' }] }],
    ['a column with a numeric name', { tableColumns: [{ name: 5 }] }],
    ['a null column', { tableColumns: [null] }],
    ['text', 'broken'],
  ])('falls back to the defaults for a stored layout with %s', async (_, stored) => {
    api.getThemeData.mockResolvedValue({ data: { data: stored } })
    const { theme } = mountScreen('purchaseRefundForm', 'purchase-refund')
    await flushPromises()
    expect(theme.tableColumns.value.map((c) => c.label)).toEqual(['名称', '规格', '单位', '退货量', '进价', '金额', '备注'])
  })

  it('saves the drawer result to the store before the cloud, keeping the rest of the layout', async () => {
    api.getThemeData.mockResolvedValue({ data: { data: { tableColumns: [...ORDERS_GOODS_COLUMNS.slice(0, 2)], note: 1 } } })
    let release!: () => void
    api.saveThemeData.mockReturnValue(new Promise<void>((resolve) => (release = resolve)))
    const { theme, shown } = mountScreen('salesOrdersForm', 'sales')
    await flushPromises()
    theme.showTableSet()
    shown.columns.pop()
    expect(theme.tableColumns.value).toHaveLength(2)
    shown.success!(shown.columns)
    await nextTick()
    expect(theme.tableColumns.value.map((c) => c.name)).toEqual(['goods_name'])
    expect(api.saveThemeData).toHaveBeenCalledWith({ name: 'salesOrdersForm', data: { tableColumns: shown.columns, note: 1 } })
    release()
    expect(useSettingStore().getThemeSet('salesOrdersForm').note).toBe(1)
  })
})
