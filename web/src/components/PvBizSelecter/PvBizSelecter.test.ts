import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Select } from '@arco-design/web-vue'

const lists = vi.hoisted(() => ({ store: vi.fn(), supplier: vi.fn(), member: vi.fn() }))
vi.mock('@/api/store', () => ({ storeApi: { listStore: lists.store } }))
vi.mock('@/api/supplier', () => ({ supplierApi: { listSupplier: lists.supplier } }))
vi.mock('@/api/organization/member', () => ({ memberApi: { list: lists.member } }))
vi.mock('vue-router', () => ({ useRouter: () => ({ push: vi.fn() }) }))

const { default: PvBizSelecter } = await import('./index.vue')

const rows = (...names: string[]) => ({ data: names.map((name) => ({ _id: 'id-' + name, name })) })

function mountSelect(props: Record<string, unknown>) {
  return mount(PvBizSelecter, { props, global: { plugins: [ArcoVue] } })
}
const selects = (wrapper: ReturnType<typeof mountSelect>) => wrapper.findAllComponents(Select)

describe('PvBizSelecter', () => {
  beforeEach(() => {
    vi.resetAllMocks()
    lists.store.mockResolvedValue(rows('甲'))
  })

  it('shows a bound customer by loading it through ids, then follows outside changes with change-name only', async () => {
    const wrapper = mountSelect({ modelValue: 'id-甲', type: 1 })
    await flushPromises()
    expect(lists.store).toHaveBeenCalledWith({ keyword: '', pageSize: 20, simple: true, state: 1, ids: ['id-甲'] })
    expect(wrapper.emitted('update:name')).toEqual([['甲']])
    expect(wrapper.emitted('change-name')).toEqual([['甲']])

    lists.store.mockResolvedValue(rows('乙'))
    await wrapper.setProps({ modelValue: 'id-乙' })
    await flushPromises()
    expect(lists.store).toHaveBeenLastCalledWith(expect.objectContaining({ ids: ['id-乙'] }))
    expect(wrapper.emitted('change-name')!.at(-1)).toEqual(['乙'])
    expect(wrapper.emitted('change')).toBeUndefined()
  })

  it('lists the one kind it allows when no type is bound, on opening and for a bound id', async () => {
    lists.supplier.mockResolvedValue(rows('丙'))
    const opened = mountSelect({ allowTypes: ['supplier'] })
    const select = selects(opened)[0]
    select.vm.$emit('popup-visible-change', true)
    await flushPromises()
    expect(lists.supplier).toHaveBeenCalledWith({ keyword: '', pageSize: 20, simple: true, state: 1 })
    expect(select.props('options')).toEqual([{ label: '丙', value: 'id-丙' }])
    select.vm.$emit('change', 'id-丙')
    expect(opened.emitted('change-type')![0]).toEqual([2])

    const bound = mountSelect({ modelValue: 'id-甲', allowTypes: ['store'] })
    await flushPromises()
    expect(lists.store).toHaveBeenCalledWith(expect.objectContaining({ ids: ['id-甲'] }))
    expect(bound.emitted('change-name')).toEqual([['甲']])
  })

  it('drops the answer to a superseded keyword', async () => {
    let answerFirst!: (v: unknown) => void
    lists.supplier.mockReturnValueOnce(new Promise((resolve) => (answerFirst = resolve))).mockResolvedValueOnce(rows('新'))
    const wrapper = mountSelect({ type: 2 })
    const select = selects(wrapper)[0]
    select.vm.$emit('search', '旧')
    select.vm.$emit('search', '新')
    await flushPromises()
    answerFirst(rows('旧'))
    await flushPromises()
    expect(select.props('options')).toEqual([{ label: '新', value: 'id-新' }])
    expect(lists.supplier).toHaveBeenNthCalledWith(1, { keyword: '旧', pageSize: 20, simple: true, state: 1 })
  })

  it('reports a choice with its name and type, and empties everything on a kind switch', async () => {
    lists.member.mockResolvedValue(rows('王'))
    const wrapper = mountSelect({ type: 3, showType: true, allowTypes: ['store', 'member'] })
    const [kindSelect, partySelect] = selects(wrapper)
    expect(kindSelect.props('options')).toEqual([
      { label: '客户', value: 1 },
      { label: '员工', value: 3 },
    ])
    partySelect.vm.$emit('popup-visible-change', true)
    await flushPromises()
    partySelect.vm.$emit('change', 'id-王')
    expect(wrapper.emitted('change')![0]).toEqual(['id-王', { label: '王', value: 'id-王' }])
    expect(wrapper.emitted('change-name')![0]).toEqual(['王'])
    expect(wrapper.emitted('change-type')![0]).toEqual([3])

    kindSelect.vm.$emit('change', 1)
    await flushPromises()
    expect(wrapper.emitted('update:type')!.at(-1)).toEqual([1])
    expect(wrapper.emitted('update:modelValue')!.at(-1)).toEqual([undefined])
    expect(wrapper.emitted('change')!.at(-1)).toEqual([undefined, {}])
    expect(wrapper.emitted('update:name')!.at(-1)).toEqual([''])
    expect(partySelect.props('options')).toEqual([])
  })
})
