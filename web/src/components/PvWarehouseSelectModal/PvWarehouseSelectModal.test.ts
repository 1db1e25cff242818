import { beforeAll, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Modal } from '@arco-design/web-vue'
import { createPinia } from 'pinia'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import PvWarehouseSelectModal from './index.vue'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

const lists: unknown[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    if (action !== 'stock/warehouse/list') return { code: 0, data: {} }
    lists.push(data)
    return {
      code: 0,
      data: [
        { _id: 'w1', name: '默认仓库', state: 1, remark: '一楼' },
        { _id: 'w2', warehouse_name: '盘点仓', state: 2 },
      ],
    }
  },
})

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

const okButton = () =>
  [...document.querySelectorAll('.arco-modal button')].find((b) => b.textContent?.trim() === '确定') as HTMLElement

describe('PvWarehouseSelectModal', () => {
  it('lists the warehouses with the locked mark, preselects the first and stays open while the step fails', async () => {
    const wrapper = mount(PvWarehouseSelectModal, { global: { plugins: [ArcoVue, createPinia()] }, attachTo: document.body })
    const chosen: unknown[] = []
    let fail = true
    const success = vi.fn(async (warehouse: unknown) => {
      chosen.push(warehouse)
      if (fail) throw new Error('库存不足')
    })
    ;(wrapper.vm as unknown as { select: (o: object) => void }).select({ title: '选择出库仓库', success })
    await vi.waitFor(() => expect(document.body.textContent).toContain('盘点仓（已锁定）'))
    expect(lists).toEqual([{ keyword: '', pageSize: 50, simple: true }])
    expect(document.body.textContent).toContain('选择出库仓库')
    expect(document.body.textContent).toContain('一楼')

    okButton().click()
    await flushPromises()
    expect(chosen).toEqual([{ _id: 'w1', name: '默认仓库', state: 1, remark: '一楼' }])
    const modal = wrapper.findComponent(Modal)
    expect(modal.props('visible')).toBe(true)

    fail = false
    okButton().click()
    await vi.waitFor(() => expect(modal.props('visible')).toBe(false))
    expect(success).toHaveBeenCalledTimes(2)
    wrapper.unmount()
  })
})
