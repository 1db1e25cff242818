import { beforeAll, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { createPinia, setActivePinia } from 'pinia'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import type { PrintTpl } from '@/print/templateTypes'
import { usePrintStore } from '@/stores/printer'
import TempBox from './TempBox.vue'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))
vi.mock('vue-router', () => ({ useRouter: () => ({ push: vi.fn() }) }))

const TEMPLATE = {
  _id: 'a'.repeat(24),
  name: '带设置的销售单',
  orders_type: ['sales'],
  options: {
    enable: true,
    views: [
      { name: 'showPrice', label: '显示单价', inputType: 'switch' },
      {
        name: 'columns',
        label: '显示列',
        inputType: 'checkbox',
        options: [
          { name: 'a', label: 'A' },
          { name: 'b', label: 'B' },
        ],
      },
      { name: 'footer', label: '页脚', inputType: 'text' },
    ],
    data: { showPrice: false, columns: ['a'], footer: '谢谢' },
  },
  data: { panels: [] },
}

const gateway = fakeGateway({
  'pelor-app': ({ action }) => (action === 'system/printer/listTemplate' ? { code: 0, data: [TEMPLATE] } : { code: 0 }),
})

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

describe('template settings', () => {
  it('open on the stored options and save the changed values into options.data', async () => {
    const pinia = createPinia()
    setActivePinia(pinia)
    const wrapper = mount(TempBox, { props: { type: 'sales' }, global: { plugins: [ArcoVue, pinia] }, attachTo: document.body })
    await vi.waitFor(() => expect(wrapper.text()).toContain('带设置的销售单'))
    await wrapper.find('[data-testid="company-templates"] button').trigger('click')
    const dialog = await vi.waitFor(() => {
      const found = [...document.querySelectorAll('.arco-modal')].find((modal) => modal.textContent?.includes('模板设置'))
      expect(found).toBeTruthy()
      return found as HTMLElement
    })
    expect((dialog.querySelector('input[type=text], .arco-input') as HTMLInputElement).value).toBe('谢谢')

    ;(dialog.querySelector('.arco-switch') as HTMLElement).click()
    const boxes = dialog.querySelectorAll<HTMLInputElement>('.arco-checkbox input')
    boxes[1].click()
    const input = dialog.querySelector<HTMLInputElement>('input.arco-input')!
    input.value = '欢迎再来'
    input.dispatchEvent(new Event('input'))
    await flushPromises()
    ;(dialog.querySelector('.arco-modal-footer .arco-btn-primary') as HTMLElement).click()

    const saved = await vi.waitFor(() => {
      const call = gateway.invokes().find((c) => c.functionArgs?.action === 'system/printer/updateTemplateOptions')
      expect(call).toBeTruthy()
      return call!.functionArgs!.data
    })
    const data = { showPrice: true, columns: ['a', 'b'], footer: '欢迎再来' }
    expect(saved).toEqual({ id: TEMPLATE._id, data: { ...TEMPLATE.options, data } })
    await vi.waitFor(() => expect(wrapper.emitted('change')).toHaveLength(1))
    const chosen = wrapper.emitted('change')![0][0] as PrintTpl
    expect(chosen.options.data).toEqual(data)
    expect(usePrintStore().getTemplateByType('sales')[0].options.data).toEqual(data)
    wrapper.unmount()
  })
})
