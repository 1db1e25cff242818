import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Switch } from '@arco-design/web-vue'

const api = vi.hoisted(() => ({ list: vi.fn(), updateLock: vi.fn() }))
vi.mock('@/api/stock/warehouse', () => ({ warehouseApi: api }))

const { default: WarehouseLockModal } = await import('./WarehouseLockModal.vue')

/** Twelve warehouses, ten a page; the eleventh is locked. */
const ALL = Array.from({ length: 12 }, (_, i) => ({ _id: `w${i + 1}`, name: `仓${i + 1}`, state: i === 10 ? 2 : 1 }))

async function opened() {
  const wrapper = mount(WarehouseLockModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  ;(wrapper.vm as unknown as { show: () => void }).show()
  await flushPromises()
  return wrapper
}

const switches = (wrapper: ReturnType<typeof mount>) => wrapper.findAllComponents(Switch)

describe('WarehouseLockModal', () => {
  beforeEach(() => {
    api.list
      .mockReset()
      .mockImplementation(({ pageNo, pageSize }) =>
        Promise.resolve({ data: { data: ALL.slice((pageNo - 1) * pageSize, pageNo * pageSize), total: ALL.length } }),
      )
    api.updateLock.mockReset()
  })

  it('leaves a switch where it was when the lock call fails', async () => {
    api.updateLock.mockRejectedValue(new Error('仓库不存在'))
    const wrapper = await opened()
    await switches(wrapper)[0].find('button').trigger('click')
    await flushPromises()
    expect(api.updateLock).toHaveBeenCalledWith({ id: 'w1', locked: true })
    expect(switches(wrapper)[0].find('button').classes()).not.toContain('arco-switch-checked')
    wrapper.unmount()
  })

  it('moves the switch after the cloud took it, and reaches warehouses past the first page', async () => {
    api.updateLock.mockResolvedValue({ data: null })
    const wrapper = await opened()
    expect(switches(wrapper)).toHaveLength(10)
    const pages = [...document.querySelectorAll<HTMLElement>('.arco-pagination-item')]
    pages.find((item) => item.textContent?.trim() === '2')!.click()
    await flushPromises()
    expect(api.list).toHaveBeenLastCalledWith({ pageNo: 2, pageSize: 10 })
    const eleventh = switches(wrapper)[0].find('button')
    expect(eleventh.classes()).toContain('arco-switch-checked')
    ALL[10].state = 1
    await eleventh.trigger('click')
    await flushPromises()
    expect(api.updateLock).toHaveBeenCalledWith({ id: 'w11', locked: false })
    expect(switches(wrapper)[0].find('button').classes()).not.toContain('arco-switch-checked')
    ALL[10].state = 2
    wrapper.unmount()
  })
})
