import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Select } from '@arco-design/web-vue'

const api = vi.hoisted(() => ({ listAccount: vi.fn() }))
vi.mock('@/api/finance/account', () => ({ accountApi: api }))

const { default: PvAccountSelecter } = await import('./index.vue')

const ACCOUNTS = [
  { _id: 'a1', code: '10', name: '微 信', state: 1 },
  { _id: 'a2', code: '20', name: '工行基本户', state: 1 },
  { _id: 'a3', code: '21', name: '旧卡', state: 0 },
]

function mountPicker(modelValue = '20') {
  const wrapper = mount(PvAccountSelecter, { props: { modelValue }, global: { plugins: [ArcoVue] } })
  return { wrapper, select: wrapper.findComponent(Select) }
}

const labels = (select: ReturnType<typeof mountPicker>['select']) =>
  (select.props('options') as { label: string }[]).map((option) => option.label)

describe('the account picker', () => {
  beforeEach(() => api.listAccount.mockReset().mockResolvedValue({ data: ACCOUNTS }))

  it('names the preset codes before anything is loaded', () => {
    const { select } = mountPicker()
    expect(labels(select)).toEqual(['微 信', '支付宝', '现金余额', '银行转账', '银行支票', '其他'])
    expect(api.listAccount).not.toHaveBeenCalled()
  })

  it('loads every account on first opening, not the chosen code, and offers enabled ones', async () => {
    const { select } = mountPicker()
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    expect(api.listAccount).toHaveBeenCalledExactlyOnceWith({ keyword: '', pageSize: 50, simple: true })
    expect(labels(select)).toEqual(['微 信', '工行基本户'])
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    expect(api.listAccount).toHaveBeenCalledOnce()
  })

  it('asks again on the next opening while nothing came back', async () => {
    api.listAccount.mockResolvedValueOnce({ data: [] })
    const { select } = mountPicker()
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    expect(api.listAccount).toHaveBeenCalledTimes(2)
  })

  it('hands on the code, the account and its name when one is chosen', async () => {
    const { wrapper, select } = mountPicker('10')
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    select.vm.$emit('change', '20')
    expect(wrapper.emitted('update:modelValue')![0]).toEqual(['20'])
    expect(wrapper.emitted('update:name')![0]).toEqual(['工行基本户'])
    expect(wrapper.emitted('change')![0]).toEqual(['20', ACCOUNTS[1]])
    expect(wrapper.emitted('change-name')![0]).toEqual(['工行基本户'])
  })
})
