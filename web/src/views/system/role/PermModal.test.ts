import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { clickButton } from '@/test/dom'
import PermModal from './PermModal.vue'
import { buildPermTree } from './permTree'

const api = vi.hoisted(() => ({ detail: vi.fn(), save: vi.fn() }))
vi.mock('@/api/organization/role', () => ({ roleApi: api }))

const SUPPLIER = ['supplier-query', 'supplier-create', 'supplier-delete']

async function openModal(row: { _id: string; name: string; permissions: string[] }) {
  const wrapper = mount(PermModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  void (wrapper.vm as unknown as { open: (r: typeof row) => Promise<void> }).open(row)
  await flushPromises()
  return wrapper
}

function rowCheckbox(label: string): HTMLInputElement {
  const rows = [...document.querySelectorAll('.arco-modal tbody tr')]
  const row = rows.find((tr) => [...tr.querySelectorAll('td')].some((td) => td.textContent?.trim() === label))!
  return row.querySelector('input[type="checkbox"]')!
}

async function checkRow(label: string) {
  rowCheckbox(label).click()
  await flushPromises()
}

const lastSaved = () => api.save.mock.calls.at(-1)?.[0]

beforeEach(() => {
  api.detail.mockReset().mockResolvedValue({ data: { _id: 'r1', name: '采购员', permissions: ['stock-query'] } })
  api.save.mockReset().mockResolvedValue({ data: 'r1' })
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('role permission dialog', () => {
  it('shows the stored role, and a checked menu row saves all its codes', async () => {
    const wrapper = await openModal({ _id: 'r1', name: '旧名', permissions: [] })
    expect(api.detail).toHaveBeenCalledWith({ id: 'r1' })
    expect(document.querySelector('.arco-modal-title')!.textContent).toBe('分配权限(采购员)')
    await checkRow('供 应 商')
    await checkRow('进货')
    await clickButton('确定')
    expect(lastSaved()).toEqual({ id: 'r1', data: { permissions: ['stock-query', ...SUPPLIER] } })
    expect(Message.success).toHaveBeenCalledWith('权限保存成功')
    expect(wrapper.emitted('save-success')).toHaveLength(1)
  })

  it('shows the menu rows whose codes the role holds checked on reopening', async () => {
    api.detail.mockResolvedValue({ data: { _id: 'r1', name: '采购员', permissions: [...SUPPLIER, 'stock-query'] } })
    await openModal({ _id: 'r1', name: '采购员', permissions: [] })
    expect(rowCheckbox('供 应 商').checked).toBe(true)
    expect(rowCheckbox('库存商品').checked).toBe(false)
    await checkRow('供 应 商')
    await clickButton('确定')
    expect(lastSaved().data.permissions).toEqual(['stock-query'])
  })

  it('checks every row with the check-all box, and unchecking all keeps an empty list', async () => {
    api.detail.mockResolvedValue({ data: { _id: 'r1', name: '全', permissions: [] } })
    await openModal({ _id: 'r1', name: '全', permissions: [] })
    const checkAll = () => document.querySelector<HTMLInputElement>('.arco-modal thead input[type="checkbox"]')!
    checkAll().click()
    await flushPromises()
    await clickButton('确定')
    const offered = buildPermTree()
      .flatMap((m) => m.children ?? [])
      .flatMap((menu) => menu.options.map((o) => o.value))
    expect(lastSaved().data.permissions).toEqual(offered)
    checkAll().click()
    await flushPromises()
    await clickButton('确定')
    expect(lastSaved().data.permissions).toEqual([])
  })

  it('keeps the dialog and its ticks when the save fails', async () => {
    api.save.mockRejectedValueOnce(new Error('refused'))
    const wrapper = await openModal({ _id: 'r1', name: '采购员', permissions: [] })
    await checkRow('供 应 商')
    await clickButton('确定')
    expect(wrapper.emitted('save-success')).toBeUndefined()
    expect(document.querySelector('.arco-modal')).not.toBeNull()
    await clickButton('确定')
    expect(lastSaved()).toEqual({ id: 'r1', data: { permissions: ['stock-query', ...SUPPLIER] } })
    expect(wrapper.emitted('save-success')).toHaveLength(1)
  })
})
