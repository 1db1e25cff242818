import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { createPinia } from 'pinia'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { getTemplate } from '@/print/templates'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import { setGrantsSource } from '@/utils/permission'
import PvDesigner from './index.vue'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

// The frames are left out: what the dialog hands them and asks of them is what counts.
const calls = vi.hoisted(() => ({
  designed: [] as any[],
  json: {} as Record<string, any>,
  asked: [] as any[],
  previews: [] as any[],
}))
const stub = vi.hoisted(() => (name: string, methods: Record<string, (...args: any[]) => unknown>) => async () => {
  const { defineComponent, h } = await import('vue')
  return {
    default: defineComponent({
      setup(_, { expose }) {
        expose(methods)
        return () => h('div', { class: name })
      },
    }),
  }
})
vi.mock(
  './DesignView.vue',
  stub('design-view-stub', {
    show: async (template: any) => void calls.designed.push(template),
    getTemplateJson: async () => structuredClone(calls.json),
    clear: async () => undefined,
    preload: () => undefined,
  }),
)
vi.mock('./PreConfirmModel.vue', stub('pre-confirm-stub', { show: (args: any) => void calls.asked.push(args) }))
vi.mock(
  '@/components/PvHiPrint/index.vue',
  stub('hi-print-stub', { preview: async (args: any) => void calls.previews.push(args) }),
)

const views: any[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    views.push({ action, data })
    if (data.ordersId === 'XS404') return { code: 1, message: '单据不存在' }
    return {
      code: 0,
      data: { company: { name: '本公司' }, orders: { _id: 'id-' + data.ordersId, orders_no: data.ordersId }, themeSet: {} },
    }
  },
})

const grants = (role: string) => setGrantsSource(() => ({ role, roles: [], permissions: [], userId: 'u1' }))

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

beforeEach(() => {
  grants('admin')
  views.length = 0
  Object.assign(calls, { designed: [], asked: [], previews: [], json: { panels: [{ printElements: [] }] } })
})

let wrapper: ReturnType<typeof mount> | undefined
afterEach(() => wrapper?.unmount())

async function open(template = getTemplate('a4', 'sales')!) {
  wrapper = mount(PvDesigner, { global: { plugins: [ArcoVue, createPinia()] }, attachTo: document.body })
  await (wrapper.vm as any).show({ template })
  await nextTick()
  return wrapper
}

const button = (text: string) =>
  [...document.querySelectorAll('.pv-designer-modal button')].find((b) => b.textContent?.trim() === text) as
    HTMLElement | undefined
const click = async (text: string) => {
  button(text)!.click()
  await vi.waitFor(() => undefined)
  await new Promise((resolve) => setTimeout(resolve))
}

describe('the designer dialog', () => {
  it('designs the given template and saves the designed page under a new template', async () => {
    const designer = await open()
    expect(calls.designed[0].name).toBe('A4')
    expect(document.querySelector('.pv-designer-modal .arco-spin-loading')).toBeNull()
    await click('保存')
    const [[saved]] = designer.emitted('save') as any[][]
    expect(saved._id).toBeUndefined()
    expect(saved.data).toEqual(calls.json)

    // Stored once, the same design saves onto that template from then on.
    ;(designer.vm as any).savedAs('65a0c0ffee00000000000001')
    await click('保存')
    const [, [again]] = designer.emitted('save') as any[][]
    expect(again._id).toBe('65a0c0ffee00000000000001')
  })

  it('refuses to save a script with a guarded word and says where it is', async () => {
    calls.json = { panels: [{ printElements: [{ options: { formatter: 'function(){return constructor}' } }] }] }
    const designer = await open()
    await click('保存')
    expect(designer.emitted('save')).toBeUndefined()
    await vi.waitFor(() =>
      expect(document.body.textContent).toContain('模板「A4」的选项 formatter 含有不允许的内容：constructor'),
    )
  })

  it('offers a clerk no 保存', async () => {
    grants('clerk')
    await open()
    expect(button('预览')).toBeDefined()
    expect(button('保存')).toBeUndefined()
  })

  it('asks for numbers, loads each by number with the template id, previews, then reuses them', async () => {
    await open({ ...getTemplate('a4', 'sales')!, _id: '0123456789abcdef01234567' })
    await click('预览')
    expect(calls.asked).toHaveLength(1)
    expect(calls.asked[0]).toMatchObject({ title: '模板预览', type: 'sales', content: '' })
    await calls.asked[0].confirm({ type: 'purchase', content: 'JH001,,JH002' })
    expect(views.map((v) => [v.action, v.data.ordersId, v.data.vtplId])).toEqual([
      ['purchase/orders/getOrdersView', 'JH001', '0123456789abcdef01234567'],
      ['purchase/orders/getOrdersView', 'JH002', '0123456789abcdef01234567'],
    ])
    expect(calls.previews[0].datas.map((d: any) => d.ordersNo)).toEqual(['JH001', 'JH002'])
    expect(calls.previews[0].template.data).toEqual(calls.json)

    await click('预览')
    expect(calls.asked).toHaveLength(1)
    expect(views).toHaveLength(2)
    expect(calls.previews).toHaveLength(2)
  })

  it('warns when no number is given, and previews what loaded before a failure', async () => {
    await open()
    await click('预览')
    await calls.asked[0].confirm({ type: 'sales', content: ',,' })
    expect(views).toEqual([])
    expect(document.body.textContent).toContain('请选择要预览的单据')

    await calls.asked[0].confirm({ type: 'sales', content: 'XS001,XS404,XS003' })
    expect(views.map((v) => v.data.ordersId)).toEqual(['XS001', 'XS404'])
    expect(calls.previews[0].datas.map((d: any) => d.ordersNo)).toEqual(['XS001'])
    await vi.waitFor(() => expect(document.body.textContent).toContain('单据不存在'))
  })

  it('closes: hidden, emptied, and says so', async () => {
    const designer = await open()
    await click('关闭')
    expect(designer.emitted('close')).toHaveLength(1)
    expect((document.querySelector('.pv-designer-modal') as HTMLElement).style.display).toBe('none')
  })
})
