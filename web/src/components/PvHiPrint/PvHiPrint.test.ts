import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { createPinia } from 'pinia'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import PvHiPrint from './index.vue'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

// The frame is left out: what reaches it is what the dialog hands its view.
const shown = vi.hoisted(() => [] as { template: any; datas: any[] }[])
vi.mock('./MainView.vue', () => ({
  default: defineComponent({
    setup(_, { expose }) {
      expose({ show: async (template: any, datas: any[]) => void shown.push({ template, datas }), clear: async () => undefined })
      return () => h('div', { class: 'main-view-stub' })
    },
  }),
}))

const views: { action: string; data: any }[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    if (action === 'system/printer/listTemplate') return { code: 0, data: [] }
    if (!action.endsWith('/getOrdersView')) return { code: 0, data: {} }
    views.push({ action, data })
    return {
      code: 0,
      data: {
        company: { name: '本公司' },
        orders: { _id: data.ordersId, orders_no: 'SK' + data.ordersId, actual_money: 1250 },
        themeSet: {},
      },
    }
  },
})

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

beforeEach(() => {
  views.length = 0
  shown.length = 0
})

function open() {
  const wrapper = mount(PvHiPrint, { global: { plugins: [ArcoVue, createPinia()] }, attachTo: document.body })
  return { wrapper, vm: wrapper.vm as unknown as InstanceType<typeof PvHiPrint> }
}

describe('PvHiPrint', () => {
  it('loads the receipts one after another with the built-in voucher, then renders them', async () => {
    const { wrapper, vm } = open()
    await vm.show({ ordersType: 'receipt', ordersIds: ['1', '2', '3'] })
    expect(views.map((v) => [v.action, v.data.ordersId, v.data.vtype])).toEqual([
      ['finance/receipt/getOrdersView', '1', 'print'],
      ['finance/receipt/getOrdersView', '2', 'print'],
      ['finance/receipt/getOrdersView', '3', 'print'],
    ])
    expect(views[0].data.vtplId).toBe('d241x140mm')
    expect(shown).toHaveLength(1)
    expect(shown[0].template.orders_type).toEqual(['receipt'])
    expect(shown[0].datas.map((d) => d.ordersDetail.actual_money_cn)).toEqual(['壹拾贰元伍角', '壹拾贰元伍角', '壹拾贰元伍角'])
    wrapper.unmount()
  })

  it('refuses a kind outside its table before any request and renders nothing', async () => {
    const { wrapper, vm } = open()
    await vm.show({ ordersType: 'chargeoff', ordersIds: ['1'] })
    expect(views).toEqual([])
    expect(shown).toEqual([])
    expect(document.body.textContent).toContain('no support type:chargeoff')
    wrapper.unmount()
  })
})
