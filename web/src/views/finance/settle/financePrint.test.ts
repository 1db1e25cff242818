import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter } from 'vue-router'
import ArcoVue, { Message } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { createPinia, setActivePinia } from 'pinia'
import ChargeoffIndex from '../chargeoff/index.vue'
import FinanceDetailFrame from './FinanceDetailFrame.vue'
import SettleListView from './SettleListView.vue'

const apis = vi.hoisted(() => {
  const rows = (prefix: string) =>
    Array.from({ length: 3 }, (_, i) => ({ _id: `${prefix}${i}`, orders_no: `${prefix}-${i}`, state: 0 }))
  const api = (prefix: string) => ({
    listOrders: async () => ({ code: 0, data: { total: 3, data: rows(prefix) } }),
    getOrders: async () => ({ code: 0, data: {} }),
    approvedOrders: async () => ({ code: 0 }),
    deleteOrders: async () => ({ code: 0 }),
    exportOrders: async () => ({ code: 0 }),
  })
  return { receipt: api('SK'), payment: api('FK'), chargeoff: api('HX') }
})
vi.mock('@/api/finance/receipt', () => ({ receiptApi: apis.receipt }))
vi.mock('@/api/finance/payment', () => ({ paymentApi: apis.payment }))
vi.mock('@/api/finance/chargeoff', () => ({ chargeoffApi: apis.chargeoff }))

const granted = vi.hoisted(() => new Set<string>())
vi.mock('@/utils/permission', () => ({
  hasPermission: (code: string) => granted.has(code),
  isAdmin: () => false,
  isSelfOrAdmin: () => false,
}))

// The dialog itself has its own tests: here only what the screens ask of it.
const opened = vi.hoisted(() => [] as { ordersType: string; ordersIds: string[] }[])
vi.mock('@/components/PvHiPrint/index.vue', () => ({
  default: defineComponent({
    setup(_, { expose }) {
      expose({ show: async (request: { ordersType: string; ordersIds: string[] }) => void opened.push(request) })
      return () => h('div')
    },
  }),
}))

let wrapper: VueWrapper

async function mountScreen(component: object, props: object) {
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/', component: { render: () => null } }] })
  await router.push('/')
  setActivePinia(createPinia())
  wrapper = mount(component, {
    props,
    global: { plugins: [router, ArcoVue, ArcoVueIcon], stubs: { IconBorder: true, IconColumnHeight: true } },
    attachTo: document.body,
  })
  await flushPromises()
}

const printButton = () => document.querySelector<HTMLButtonElement>('[data-testid="print-orders"]')!

beforeEach(() => {
  opened.length = 0
  granted.clear()
})

afterEach(() => {
  vi.restoreAllMocks()
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('打印 on the finance lists', () => {
  it.each([
    ['receipt', SettleListView, { kind: 'receipt' }, 'SK'],
    ['payment', SettleListView, { kind: 'payment' }, 'FK'],
    ['chargeoff', ChargeoffIndex, {}, 'HX'],
  ])(
    'opens the preview of the checked %s rows, asks for a check first and needs the print code',
    async (kind, screen, props, prefix) => {
      const warning = vi.spyOn(Message, 'warning').mockReturnValue(undefined as never)
      await mountScreen(screen, props)
      expect(printButton().disabled).toBe(true)
      wrapper.unmount()

      granted.add(`${kind}-orders-print`)
      await mountScreen(screen, props)
      expect(printButton().disabled).toBe(false)
      printButton().click()
      expect(warning).toHaveBeenCalledWith('请勾选要打印的订单！')
      expect(opened).toEqual([])

      const checks = document.querySelectorAll<HTMLInputElement>('tbody .arco-table-tr .arco-checkbox input')
      for (const n of [0, 2]) {
        checks[n].click()
        await flushPromises()
      }
      printButton().click()
      expect(opened).toEqual([{ ordersType: kind, ordersIds: [`${prefix}0`, `${prefix}2`] }])
    },
  )
})

describe('打印 on a finance detail', () => {
  const actions = {
    loading: ref(false),
    approvedOrdersVisible: () => false,
    chargeoffOrdersVisible: () => false,
    deleteOrdersVisible: () => false,
  }
  const frame = (printKind: string) => ({
    title: '付款单',
    loading: false,
    doc: { _id: 'p1', orders_no: 'FK-1', state: 1 },
    actions,
    bannerType: 'success',
    banner: [],
    lines: [],
    images: { label: '付款凭证:' },
    voidConfirm: '',
    printCode: 'payment-orders-print',
    printKind,
  })

  it('opens the preview of this record as its kind, only with the print code', async () => {
    await mountScreen(FinanceDetailFrame, frame('payment'))
    expect(printButton().disabled).toBe(true)
    wrapper.unmount()
    granted.add('payment-orders-print')
    await mountScreen(FinanceDetailFrame, frame('payment'))
    printButton().click()
    expect(opened).toEqual([{ ordersType: 'payment', ordersIds: ['p1'] }])
  })

  it('keeps the unsupported message where no kind prints', async () => {
    granted.add('payment-orders-print')
    const info = vi.spyOn(Message, 'info').mockReturnValue(undefined as never)
    await mountScreen(FinanceDetailFrame, frame(''))
    expect(printButton()).toBeNull()
    ;[...document.querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent?.trim() === '打印')!.click()
    expect(info).toHaveBeenCalledWith('暂不支持')
  })
})
