import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import PvPeningOrdersButton from './index.vue'

const post = vi.hoisted(() => vi.fn())
vi.mock('@/http', () => ({ http: { post } }))
vi.mock('@arco-design/web-vue', async (original) => ({
  ...(await original<typeof import('@arco-design/web-vue')>()),
  Message: { error: vi.fn(), success: vi.fn() },
  Modal: { confirm: ({ onOk }: { onOk: () => unknown }) => onOk() },
}))

const drafts = [
  { _id: 'p2', data: { remark: 'b' }, remark: '乙客户', create_date: new Date(2026, 11, 13, 9, 30, 5).getTime() },
  { _id: 'p1', data: { remark: 'a' }, remark: '甲客户', create_date: new Date(2026, 11, 12, 8, 0, 0).getTime() },
]

let button: VueWrapper
let answers: string[]
let listed: typeof drafts

function mountButton(onGetData: () => unknown = () => ({ data: { orders_goods: [{}] }, remark: '甲客户' })) {
  button = mount(PvPeningOrdersButton, {
    attachTo: document.body,
    props: {
      ordersType: 'purchase',
      onGetData,
      modelValue: '',
      'onUpdate:modelValue': (id: string) => button.setProps({ modelValue: id }),
    } as never,
    global: { plugins: [ArcoVue] },
  })
}

const saves = () => post.mock.calls.filter(([action]) => action === 'system/pending/saveOrders').map(([, query]) => query)

async function park() {
  await button.find('button').trigger('click')
  await flushPromises()
}

async function openList() {
  await button.findAll('button')[1].trigger('click')
  await flushPromises()
  return document.body.querySelector('.pending-head')?.parentElement as HTMLElement
}

beforeEach(() => {
  answers = ['p1', 'p2']
  listed = drafts
  post.mockReset().mockImplementation(async (action: string) => {
    if (action === 'system/pending/saveOrders') return { data: answers.shift() }
    if (action === 'system/pending/listOrders') return { data: { data: listed } }
    if (action === 'system/pending/deleteOrders') listed = []
    return { data: null }
  })
})
afterEach(() => {
  button.unmount()
  document.body.innerHTML = ''
})

describe('PvPeningOrdersButton', () => {
  it('parks nothing when the form cannot be parked', async () => {
    mountButton(() => Promise.reject(new Error('商品清单为空, 挂单失败')))
    await park()
    expect(Message.error).toHaveBeenCalledWith('商品清单为空, 挂单失败')
    expect(post).not.toHaveBeenCalled()
  })

  it('parks again under the id the first parking answered, and anew once the form is reset', async () => {
    mountButton()
    await park()
    await park()
    expect(saves()).toEqual([
      { data: { orders_goods: [{}] }, ordersType: 'purchase', remark: '甲客户', ordersId: '' },
      { data: { orders_goods: [{}] }, ordersType: 'purchase', remark: '甲客户', ordersId: 'p1' },
    ])
    expect(button.emitted('save-success')).toEqual([['p1'], ['p2']])
    await button.setProps({ modelValue: '' } as never)
    answers = ['p3']
    await park()
    expect(saves()[2].ordersId).toBe('')
    expect(button.props('modelValue' as never)).toBe('p3')
  })

  it('lists the kind’s drafts and restores one, which the next parking replaces', async () => {
    mountButton()
    const list = await openList()
    expect(post).toHaveBeenCalledWith('system/pending/listOrders', { ordersType: 'purchase' })
    expect(list.textContent).toContain('挂单历史记录')
    expect(list.textContent).toContain('#2026-12-13 09:30:05 - 乙客户')
    ;(list.querySelectorAll('.arco-dropdown-option')[1] as HTMLElement).click()
    await flushPromises()
    expect(button.emitted('reload')).toEqual([[{ data: { remark: 'a' }, pendingId: 'p1' }]])
    await park()
    expect(saves()[0].ordersId).toBe('p1')
  })

  it('clears every draft of the kind, then offers no clearing on the empty list', async () => {
    mountButton()
    await button.setProps({ modelValue: 'p2' } as never)
    const list = await openList()
    const clear = () => [...list.querySelectorAll('.arco-link')].find((link) => link.textContent === '清除全部') as HTMLElement
    clear().click()
    await flushPromises()
    expect(post).toHaveBeenCalledWith('system/pending/deleteOrders', { ordersId: '', ordersType: 'purchase' })
    expect(button.props('modelValue' as never)).toBe('')
    expect(list.textContent).toContain('暂无数据')
    expect(clear().className).toContain('arco-link-disabled')
  })
})
