import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import { reactive, ref } from 'vue'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { clickButton, isChecked, isDisabled, tick, typeInto } from '@/test/dom'
import AddUserModal from './AddUserModal.vue'

const api = vi.hoisted(() => ({ save: vi.fn() }))
vi.mock('@/api/organization/member', () => ({ memberApi: api }))
vi.mock('@/hooks/cache', () => ({
  useRole: () => ({
    roleList: ref([
      { _id: 'r1', name: '销售员', state: 1 },
      { _id: 'r2', name: '仓管', state: 1 },
    ]),
    getRoleList: vi.fn(),
  }),
  useDept: () => ({ deptList: ref([{ _id: 'd1', name: '销售部' }]), getDeptList: vi.fn() }),
  useWarehouse: () => ({ warehouseList: ref([{ _id: 'w1', name: '总仓' }]), loadData: vi.fn() }),
}))

type Modal = { add: () => void; edit: (id: string, record: object) => void }

async function openModal(then: (modal: Modal) => void) {
  const wrapper = mount(AddUserModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  then(wrapper.vm as unknown as Modal)
  await flushPromises()
  return wrapper
}

async function fillRequired(telephone = '13912345678') {
  await typeInto('请输入成员名称', '小王')
  await typeInto('请输入手机号码', telephone)
}

const saved = () => api.save.mock.calls.at(-1)?.[0]

beforeEach(() => {
  api.save.mockReset().mockResolvedValue({ data: 'm1' })
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('member form', () => {
  it('saves a new member with every price and warehouse visible', async () => {
    const wrapper = await openModal((m) => m.add())
    await fillRequired()
    await clickButton('确定')
    expect(saved()).toEqual({
      id: '',
      data: expect.objectContaining({
        name: '小王',
        telephone: '13912345678',
        permissions: ['all-price', 'all-wh'],
        role_ids: [],
      }),
    })
    expect(wrapper.emitted('save-success')).toHaveLength(1)
  })

  it.each([
    ['13912345678', true],
    ['19912345678', true],
    ['12912345678', false],
    ['1391234567', false],
  ])('checks the mobile number %s', async (telephone, passes) => {
    await openModal((m) => m.add())
    await fillRequired(telephone)
    await clickButton('确定')
    expect(api.save).toHaveBeenCalledTimes(passes ? 1 : 0)
    expect(document.body.textContent?.includes('手机号格式不正确')).toBe(!passes)
  })

  it('locks the roles while 管理员 is ticked and keeps them when it is unticked', async () => {
    // As the list hands it over: a row of its reactive data.
    const [row] = reactive([{ _id: 'm1', name: '小王', telephone: '13912345678', role_ids: ['r1'], permissions: [] }])
    await openModal((m) => m.edit('m1', row))
    await tick('管理员')
    expect([isDisabled('销售员'), isDisabled('仓管')]).toEqual([true, true])
    await clickButton('确定')
    expect(saved().data.role_ids).toEqual(['r1', 'manager-admin'])
    await tick('管理员')
    expect([isDisabled('销售员'), isChecked('销售员')]).toEqual([false, true])
  })

  it('locks the single prices and warehouses while 全部 is held', async () => {
    await openModal((m) => m.add())
    await fillRequired()
    expect([isDisabled('进货价'), isDisabled('总仓')]).toEqual([true, true])
    await tick('全部')
    expect(isDisabled('进货价')).toBe(false)
    await tick('进货价')
    await clickButton('确定')
    expect(saved().data.permissions).toEqual(['all-wh', 'bid-price'])
  })
})
