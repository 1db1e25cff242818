import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter, RouterView } from 'vue-router'
import ArcoVue, { Message } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { createPinia, setActivePinia } from 'pinia'
import { send } from '@/api/send'
import type { OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import type { TradeKind } from '@/hooks/orders/tradeKinds'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import TradeEntryView from './TradeEntryView.vue'

vi.setConfig({ testTimeout: 60_000 })

const STORED_DATE = 1_600_000_000_000
const LINE = { goods_id: 'g1', goods_name: '矿泉水', goods_unit: '箱', goods_cnt: 1, goods_price: 1200, total_money: 1200 }

/** A stored purchase document: its fee 12.345 yuan in cents, a return's reason text. */
const stored = {
  _id: 'o1',
  orders_no: 'CG-0001',
  orders_date: STORED_DATE,
  supplier_id: 's1',
  supplier: { _id: 's1', name: '华润饮料', contact: '周经理', telephone: '', address: '', sale_grade: 0 },
  remark: '整箱',
  orders_goods: [LINE],
  goods_total_money: 1200,
  orders_extend_fee: 1234.5,
  orders_total_money: 2434.5,
  reason_type: 99,
  reason_content: '瓶身漏液',
}
const supplier = { _id: 's2', name: '青岛啤酒', contact: '王', telephone: '0532', address: '青岛', pinyin: 'qdpj' }

const sent: { action: string; data: Record<string, any> }[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    sent.push({ action, data })
    if (action.endsWith('/getOrders')) return { code: 0, data: stored }
    if (action.endsWith('/saveOrders')) return { code: 0, data: data.ordersId || 'n1' }
    if (action === 'supplierv2/index/getSupplier') return { code: 0, data: supplier }
    return { code: 0, data: { total: 0, data: [] } }
  },
})
const saves = () => sent.filter((call) => call.action.endsWith('/saveOrders'))

/** The line table: what it was given, and whether it was cleared. */
const lines = ref<OrdersLine[]>([])
const cleared = vi.fn()
const LinesTable = defineComponent({
  setup(_props, { expose }) {
    expose({
      initData: (data: OrdersLine[]) => (lines.value = [...data]),
      getListData: () => lines.value,
      getResultData: () => lines.value,
      clearData: () => {
        cleared()
        lines.value = []
      },
    })
    return () => h('div')
  },
})
const PartyPicker = defineComponent({ emits: ['change'], setup: () => () => h('div') })
const DraftsButton = defineComponent({ emits: ['reload'], setup: () => () => h('div') })

beforeAll(async () => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
  // The client library signs in anonymously once, on timers of its own.
  await send('system/ping')
})

let wrapper: VueWrapper | undefined
let errors: ReturnType<typeof vi.spyOn>
beforeEach(() => {
  sent.length = 0
  lines.value = []
  cleared.mockClear()
  errors = vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
function unmount() {
  wrapper?.unmount()
  wrapper = undefined
  document.body.innerHTML = ''
}
afterEach(() => {
  vi.restoreAllMocks()
  unmount()
})

async function mountEntry(kind: TradeKind, query = '') {
  unmount()
  const router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/entry', component: TradeEntryView, props: { kind } },
      { path: '/:detail(.*)', component: { render: () => null } },
    ],
  })
  await router.push(`/entry${query}`)
  const pinia = createPinia()
  setActivePinia(pinia)
  wrapper = mount(RouterView, {
    global: {
      plugins: [router, pinia, ArcoVue, ArcoVueIcon],
      stubs: {
        PvOrdersGoodsTable: LinesTable,
        PvBizSelecter: PartyPicker,
        PvPeningOrdersButton: DraftsButton,
        PvTableSetDrawer: true,
      },
    },
    attachTo: document.body,
  })
  await flushPromises()
  return router
}

async function save() {
  const button = [...document.querySelectorAll<HTMLButtonElement>('.arco-btn')].find(
    (node) => node.textContent?.trim() === '保存 (Ctrl+S)',
  )!
  button.click()
  await flushPromises()
  await vi.waitFor(() => expect(document.querySelector('.arco-btn-loading')).toBeNull())
}

describe('the purchase entries', () => {
  it.each([
    { kind: 'purchase' as const, mode: 'edit', ordersId: 'o1', number: 'CG-0001', keepsDate: true },
    { kind: 'purchase' as const, mode: 'copyAdd', ordersId: '', number: '', keepsDate: false },
    { kind: 'purchase-refund' as const, mode: 'edit', ordersId: 'o1', number: 'CG-0001', keepsDate: true },
  ])('$kind, $mode: saves the loaded document back with its supplier, fee in cents and reason', async (row) => {
    const router = await mountEntry(row.kind, `?type=${row.mode}&id=o1`)
    await save()
    const [{ data }] = saves()
    expect(data.ordersId).toBe(row.ordersId)
    expect(data.data).toMatchObject({
      orders_no: row.number,
      supplier_id: 's1',
      supplier: { name: '华润饮料', contact: '周经理' },
      orders_extend_fee: 1234.5,
      orders_total_money: 2434.5,
      remark: '整箱',
      orders_remark: '整箱',
      orders_goods: [LINE],
    })
    expect(data.data.orders_date === STORED_DATE).toBe(row.keepsDate)
    if (row.kind === 'purchase-refund') expect(data.data).toMatchObject({ reason_type: 99, reason_content: '瓶身漏液' })
    else expect(data.data).not.toHaveProperty('reason_type')
    const detail = row.kind === 'purchase' ? 'ordersDetail' : 'refundDetail'
    expect(router.currentRoute.value.path).toBe(`/purchase/orders/${detail}/${row.ordersId || 'n1'}`)
  })

  it('restores a parked draft as a new order', async () => {
    await mountEntry('purchase')
    wrapper!.findComponent(DraftsButton).vm.$emit('reload', { data: stored, pendingId: 'p1' })
    await save()
    expect(saves()[0].data).toMatchObject({ ordersId: '', data: { orders_no: '', supplier_id: 's1', orders_goods: [LINE] } })
  })

  it('replaces the supplier snapshot on a change and keeps the lines', async () => {
    await mountEntry('purchase', '?type=edit&id=o1')
    wrapper!.findComponent(PartyPicker).vm.$emit('change', 's2')
    await flushPromises()
    await save()
    expect(cleared).not.toHaveBeenCalled()
    expect(saves()[0].data.data.supplier).toEqual({
      _id: 's2',
      name: '青岛啤酒',
      contact: '王',
      telephone: '0532',
      address: '青岛',
      sale_grade: 0,
    })
    expect(saves()[0].data.data.orders_goods).toEqual([LINE])
  })

  it('stops a save without lines, and one without a supplier at its field rule, sending nothing', async () => {
    // The route query names the supplier, so only the lines are missing.
    await mountEntry('purchase-refund', '?supplierId=s1')
    await save()
    expect(errors).toHaveBeenCalledWith('商品清单为空')
    errors.mockClear()

    await mountEntry('purchase-refund')
    await save()
    await vi.waitFor(() => expect(document.querySelector('.arco-form-item-message')?.textContent).toBe('请选择供应商'))
    expect(errors).not.toHaveBeenCalled()
    expect(saves()).toEqual([])
  })
})
