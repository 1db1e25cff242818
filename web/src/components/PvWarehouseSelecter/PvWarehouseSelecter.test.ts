import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Modal, Select } from '@arco-design/web-vue'

const api = vi.hoisted(() => ({ list: vi.fn(), updateLock: vi.fn() }))
vi.mock('@/api/stock/warehouse', () => ({ warehouseApi: api }))

const { default: PvWarehouseSelecter } = await import('./index.vue')
const { useWarehouse } = await import('@/hooks/cache')

const WAREHOUSES = [
  { _id: 'w1', name: '主仓', state: 1 },
  { _id: 'w2', name: '盘点仓', state: 2 },
]

async function mountLocking() {
  const wrapper = mount(PvWarehouseSelecter, { props: { lockMode: true }, global: { plugins: [ArcoVue] } })
  const select = wrapper.findComponent(Select)
  select.vm.$emit('popup-visible-change', true)
  await flushPromises()
  return { wrapper, select }
}

describe('PvWarehouseSelecter in lock mode', () => {
  let answer: 'ok' | 'cancel'
  beforeEach(() => {
    vi.restoreAllMocks()
    api.list.mockReset().mockResolvedValue({ data: WAREHOUSES.map((w) => ({ ...w })) })
    api.updateLock.mockReset().mockResolvedValue({ data: null })
    vi.spyOn(Modal, 'confirm').mockImplementation((config: any) => {
      void (answer === 'ok' ? config.onOk() : config.onCancel())
      return {} as never
    })
  })

  it('marks locked warehouses and selects one at once', async () => {
    const { wrapper, select } = await mountLocking()
    expect(select.props('options')).toEqual([
      { label: '主仓', value: 'w1' },
      { label: '盘点仓（已锁定）', value: 'w2' },
    ])
    select.vm.$emit('change', 'w2')
    expect(Modal.confirm).not.toHaveBeenCalled()
    expect(wrapper.emitted('change')![0]).toEqual(['w2', WAREHOUSES[1]])
    expect(wrapper.emitted('update:name')![0]).toEqual(['盘点仓'])
  })

  it('leaves the value empty when locking is declined', async () => {
    answer = 'cancel'
    const { wrapper, select } = await mountLocking()
    select.vm.$emit('change', 'w1')
    await flushPromises()
    expect(api.updateLock).not.toHaveBeenCalled()
    expect(select.props('modelValue')).toBeUndefined()
    expect(wrapper.emitted('change')).toEqual([[undefined, undefined]])
  })

  it('locks, selects and reloads the cache when confirmed', async () => {
    answer = 'ok'
    const { wrapper, select } = await mountLocking()
    api.list.mockClear().mockResolvedValue({ data: [{ ...WAREHOUSES[0], state: 2 }, WAREHOUSES[1]] })
    select.vm.$emit('change', 'w1')
    await flushPromises()
    expect(Modal.confirm).toHaveBeenCalledWith(
      expect.objectContaining({ title: '提示', content: '该仓库暂未锁定，锁定后才可以进行盘点' }),
    )
    expect(api.updateLock).toHaveBeenCalledWith({ id: 'w1', locked: true })
    expect(wrapper.emitted('update:modelValue')!.at(-1)).toEqual(['w1'])
    expect(api.list).toHaveBeenCalledTimes(1)
    expect(select.props('options')[0]).toEqual({ label: '主仓（已锁定）', value: 'w1' })
  })
})

describe('PvWarehouseSelecter given an id', () => {
  beforeEach(() => {
    useWarehouse().clear()
    api.list.mockReset().mockResolvedValue({ data: WAREHOUSES.map((w) => ({ ...w })) })
  })

  it.each([
    { what: 'an id', modelValue: 'w1', loads: 1, shown: '主仓' },
    { what: 'a list of ids', modelValue: ['w2'], loads: 1, shown: '盘点仓（已锁定）' },
    { what: 'nothing', modelValue: undefined, loads: 0, shown: '' },
  ])('$what: loads the warehouses as needed before it is opened', async ({ modelValue, loads, shown }) => {
    const wrapper = mount(PvWarehouseSelecter, {
      props: { modelValue, multiple: Array.isArray(modelValue) },
      global: { plugins: [ArcoVue] },
    })
    await flushPromises()
    expect(api.list).toHaveBeenCalledTimes(loads)
    expect(wrapper.text()).toContain(shown)
  })
})
