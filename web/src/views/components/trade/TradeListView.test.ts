import { afterEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter } from 'vue-router'
import ArcoVue, { Message, Modal } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { createPinia, setActivePinia } from 'pinia'
import TradeListView from './TradeListView.vue'

const api = vi.hoisted(() => ({ listOrders: vi.fn(), deleteOrders: vi.fn(), exportOrders: vi.fn() }))
vi.mock('@/api/sales/orders', () => ({ salesOrdersApi: api }))
// A member who may export but is no administrator.
vi.mock('@/utils/permission', () => ({ hasPermission: () => true, isAdmin: () => false, isSelfOrAdmin: () => true }))
const saved = vi.hoisted(() => ({ saveExportFile: vi.fn() }))
vi.mock('@/utils/saveFile', () => saved)

const row = (n: number) => ({ _id: `o${n}`, orders_no: `XS-${n}`, state: 0, orders_total_money: 100 })
let wrapper: VueWrapper

async function mountList() {
  const router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/', component: TradeListView },
      { path: '/elsewhere', component: TradeListView },
    ],
  })
  await router.push('/')
  const pinia = createPinia()
  setActivePinia(pinia)
  wrapper = mount(TradeListView, {
    props: { kind: 'sales' },
    global: { plugins: [router, pinia, ArcoVue, ArcoVueIcon], stubs: { IconBorder: true, IconColumnHeight: true } },
    attachTo: document.body,
  })
  Modal._context = wrapper.vm.$.appContext
  await flushPromises()
}

const byText = (selector: string, text: string) =>
  [...document.querySelectorAll<HTMLElement>(selector)].find((node) => node.textContent?.trim() === text)!

afterEach(() => {
  vi.restoreAllMocks()
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('the sales list', () => {
  it('deletes a row after its own dialog, counting that one row, so the last page steps back', async () => {
    // 11 orders: page 2 holds only XS-11.
    api.listOrders.mockImplementation(async ({ pageNo }: { pageNo: number }) => ({
      code: 0,
      data: { total: 11, data: pageNo === 2 ? [row(11)] : Array.from({ length: 10 }, (_, i) => row(i + 1)) },
    }))
    api.deleteOrders.mockResolvedValue({ code: 0 })
    vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
    await mountList()

    byText('.arco-pagination-item', '2').click()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-11'))
    byText('.arco-link', '更多').click()
    await vi.waitFor(() => expect(byText('.arco-dropdown-option', '删除')).toBeTruthy())
    byText('.arco-dropdown-option', '删除').click()
    await vi.waitFor(() => expect(document.body.textContent).toContain('是否确认删除订单【XS-11】?'))
    expect(api.deleteOrders).not.toHaveBeenCalled()
    expect(byText('.arco-modal-title', '操作提示')).toBeTruthy()

    api.listOrders.mockClear()
    byText('.arco-modal button', '确定').click()
    await vi.waitFor(() => expect(api.listOrders).toHaveBeenCalled())
    expect(api.deleteOrders).toHaveBeenCalledWith({ ordersId: 'o11' })
    expect(api.listOrders).toHaveBeenCalledWith(expect.objectContaining({ pageNo: 1 }))
    // No second confirmation from the table's own delete dialog.
    expect(document.body.textContent).not.toContain('是否确认删除？')
  })

  it('exports the checked orders with the filters and the chosen switches, and asks for a check first', async () => {
    api.listOrders.mockResolvedValue({ code: 0, data: { total: 2, data: [row(1), row(2)] } })
    const file = { fileUrl: 'https://files/orders.xlsx', fileName: 'orders.xlsx' }
    api.exportOrders.mockResolvedValue({ code: 0, data: file })
    saved.saveExportFile.mockResolvedValue(true)
    const warning = vi.spyOn(Message, 'warning').mockReturnValue(undefined as never)
    vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
    await mountList()
    const exportChecked = async () => {
      byText('.arco-btn', '导出').click()
      await vi.waitFor(() => expect(byText('.arco-dropdown-option', '导出勾选订单')).toBeTruthy())
      byText('.arco-dropdown-option', '导出勾选订单').click()
    }

    await exportChecked()
    expect(warning).toHaveBeenCalledWith('请勾选要导出的订单！')

    const checks = document.querySelectorAll<HTMLInputElement>('.arco-table-tr .arco-checkbox input')
    checks[checks.length - 1].click()
    await flushPromises()
    await exportChecked()
    await vi.waitFor(() => expect(document.body.textContent).toContain('需要导出订单商品明细'))
    expect(byText('.arco-checkbox', '需要导出订单成本/利润').classList).toContain('arco-checkbox-disabled')
    byText('.arco-checkbox', '需要导出订单商品明细').querySelector('input')!.click()
    await flushPromises()
    byText('.arco-modal button', '立即导出').click()
    await vi.waitFor(() => expect(saved.saveExportFile).toHaveBeenCalledWith(file))
    expect(api.exportOrders).toHaveBeenCalledWith(
      expect.objectContaining({ ordersIds: ['o2'], hasDetail: true, hasCostProfit: false, state: '' }),
    )
  })

  it('applies a new drill-down query while kept open, and not the same one again', async () => {
    api.listOrders.mockResolvedValue({ code: 0, data: { total: 0, data: [] } })
    await mountList()
    const router = wrapper.vm.$router
    const sentStores = () => api.listOrders.mock.calls.map(([request]) => request.storeId)
    api.listOrders.mockClear()

    await router.push('/?storeId=s1&startDay=1&endDay=2')
    await vi.waitFor(() => expect(sentStores()).toContain('s1'))
    await router.push('/elsewhere?storeId=s9')
    await router.push('/?storeId=s1&startDay=1&endDay=2')
    await router.push('/?storeId=s2&startDay=1&endDay=2')
    await vi.waitFor(() => expect(sentStores()).toContain('s2'))
    expect(sentStores()).toEqual(['s1', 's2'])
  })
})
