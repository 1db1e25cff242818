import { afterEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import ArcoVue from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { createPinia, setActivePinia } from 'pinia'
import memberReport from '@/views/sales/report/memberReport.vue'

const api = vi.hoisted(() => ({ getSalesStatsData: vi.fn(), listSalesStatsDetail: vi.fn(), groupSalesStatsByDate: vi.fn() }))
vi.mock('@/api/sales/report', () => ({ salesReportApi: api }))

const START = 1_767_000_000_000
const END = 1_768_000_000_000
// A member who may not see cost: the cloud leaves the cost fields out.
const ROW = {
  _id: 's1',
  biz_name: '甲客户',
  total_count: 4,
  total_amount: 123456,
  total_rate: 100,
  orders: { orders_amount: 133456, orders_count: 2, discount_amount: 0, extentfee_amount: 0 },
}

let wrapper: VueWrapper
let router: Router

async function mountReport() {
  router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/sales/report/memberReport/:targetId', component: memberReport },
      { path: '/sales/orders/ordersList', component: { render: () => null } },
    ],
  })
  await router.push({ path: '/sales/report/memberReport/creator', query: { startDay: START, endDay: END, title: '离职员工' } })
  setActivePinia(createPinia())
  wrapper = mount(
    { template: '<router-view />' },
    { global: { plugins: [router, ArcoVue, ArcoVueIcon] }, attachTo: document.body },
  )
  await flushPromises()
}

const texts = (selector: string) => [...document.querySelectorAll(selector)].map((node) => node.textContent?.trim())
const click = (selector: string, text: string) =>
  [...document.querySelectorAll<HTMLElement>(selector)].find((node) => node.textContent?.trim() === text)!.click()

afterEach(() => {
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('a member report', () => {
  it('loads the target over the given dates, hides cost, and leads from a customer row to its orders', async () => {
    api.getSalesStatsData.mockResolvedValue({ code: 0, data: { data: [] } })
    api.listSalesStatsDetail.mockResolvedValue({ code: 0, data: { data: [ROW], total: 1 } })
    await mountReport()

    const scope = { keyword: '', startDay: START, endDay: END, type: 'member', targetId: 'creator', version: 2 }
    expect(api.getSalesStatsData).toHaveBeenCalledWith(scope)
    expect(api.listSalesStatsDetail).toHaveBeenCalledWith({ ...scope, pageNo: 1, pageSize: 10, groupBy: 'store' })
    // No summary: the subtitle falls back to the name the report was opened with.
    expect(document.querySelector('.arco-page-header')?.textContent).toContain(' 成员:离职员工')
    expect(texts('.arco-table-td')).toEqual(['1', '甲客户', 'x4', '1234.56', '100.00%', '-', '-', '-', '详情'])

    click('.arco-link', '详情')
    await flushPromises()
    expect(texts('.arco-modal-title')).toEqual(['甲客户'])
    expect(document.querySelector('.arco-modal')?.textContent).toContain('1334.56')
    click('.arco-modal .arco-link', '详细')
    await vi.waitFor(() => expect(router.currentRoute.value.path).toBe('/sales/orders/ordersList'))
    expect(router.currentRoute.value.query).toMatchObject({
      storeId: 's1',
      memberId: 'creator',
      startDay: String(START),
      endDay: String(END),
    })
  })
})
