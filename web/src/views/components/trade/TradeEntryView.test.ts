import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, inject, ref, type Ref } from 'vue'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter, RouterView } from 'vue-router'
import ArcoVue, { Message, Modal } from '@arco-design/web-vue'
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

/** A reservation of customer c1: one line partly turned into sales orders already, one used up. */
const reservation = {
  _id: 'r1',
  orders_no: 'YD-0001',
  orders_date: STORED_DATE,
  store_id: 'c1',
  store: { _id: 'c1', name: '华联超市', contact: '李', telephone: '', address: '', sale_grade: 0 },
  remark: '周五送',
  create_remark: '老客户',
  orders_goods: [
    { ...LINE, goods_cnt: 10, sales_goods_cnt: 4 },
    { ...LINE, goods_id: 'g2', goods_cnt: 10, sales_goods_cnt: 10 },
  ],
}
const REMAINING = [{ ...LINE, goods_cnt: 6, sales_goods_cnt: 4 }]
const LOCATION = { latitude: 31.2, longitude: 121.4, address: '南京路 1 号', name: '好又多' }
/** A customer at the second price level (9折), with regions the entry does not copy. */
const customer = {
  _id: 'c2',
  name: '好又多',
  contact: '赵',
  telephone: '021',
  address: '南京路 1 号',
  regions: ['上海市'],
  sale_grade: 2,
  sale_discount_rate: 10,
  localtion: LOCATION,
}

const sent: { action: string; data: Record<string, any> }[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    sent.push({ action, data })
    if (action === 'sales/orders/getOrders') return { code: 0, data: reservation }
    if (action.endsWith('/getOrders')) return { code: 0, data: stored }
    if (action === 'store/index/getStore') return { code: 0, data: customer }
    if (action.endsWith('/saveOrders')) return { code: 0, data: data.ordersId || 'n1' }
    if (action === 'supplierv2/index/getSupplier') return { code: 0, data: supplier }
    return { code: 0, data: { total: 0, data: [] } }
  },
})
const saves = () => sent.filter((call) => call.action.endsWith('/saveOrders'))

/** The line table: what it was given, whether it was cleared, and the party its goods pickers price for. */
const lines = ref<OrdersLine[]>([])
const cleared = vi.fn()
let pricedFor: Ref<Record<string, unknown>> | undefined
const LinesTable = defineComponent({
  setup(_props, { expose }) {
    pricedFor = inject('bizInfo', undefined)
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
const PartyPicker = defineComponent({ emits: ['change', 'update:modelValue'], setup: () => () => h('div') })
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
  pricedFor = undefined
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
    expect(pricedFor).toBeUndefined()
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

describe('the sales order entry', () => {
  it('makes a new order of a reservation’s remaining quantities, keeping both remarks', async () => {
    const router = await mountEntry('sales', '?type=fromPrepare&id=r1')
    const page = document.body.textContent
    for (const text of ['预订转销售', '发货信息', '订单备注', '内部备注']) expect(page).toContain(text)
    expect(lines.value).toEqual(REMAINING)
    await save()
    const [{ data }] = saves()
    expect(data).toMatchObject({
      ordersId: '',
      data: {
        prepare_id: 'r1',
        orders_no: '',
        store_id: 'c1',
        remark: '周五送',
        create_remark: '老客户',
        orders_goods: REMAINING,
      },
    })
    // Only the purchase and return entries copy the remark.
    expect(data.data).not.toHaveProperty('orders_remark')
    expect(router.currentRoute.value.path).toBe('/sales/orders/ordersDetail/n1')
  })

  it.each([
    { answer: 'cancel', linesAfter: REMAINING },
    { answer: 'ok', linesAfter: [] },
  ])('asks before another customer replaces the chosen one and replaces the snapshot either way ($answer)', async (row) => {
    await mountEntry('sales', '?type=fromPrepare&id=r1')
    let question: { title?: string; content?: string; onOk?: () => void } = {}
    vi.spyOn(Modal, 'confirm').mockImplementation((config) => ((question = config as typeof question), {}) as never)
    const picker = wrapper!.findComponent(PartyPicker)
    picker.vm.$emit('update:modelValue', 'c2')
    picker.vm.$emit('change', 'c2')
    await flushPromises()
    expect(question).toMatchObject({ title: '客户变更', content: '切换客户是否清空商品清单，是否继续？' })
    if (row.answer === 'ok') question.onOk!()
    expect(lines.value).toEqual(row.linesAfter)

    expect(document.querySelector('.arco-tag')?.textContent).toBe('该客户享受会员折扣：9折')
    expect(pricedFor?.value).toEqual({ _id: 'c2', name: '好又多', discount_rate: 90, type: 'store' })
    lines.value = [LINE]
    await save()
    expect(saves()[0].data.data.store).toEqual({
      _id: 'c2',
      name: '好又多',
      contact: '赵',
      telephone: '021',
      address: '南京路 1 号',
      regions: [],
      regioncode: '',
      localtion: LOCATION,
      sale_grade: 2,
      sale_discount_rate: 10,
    })
  })
})
