import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { clickButton } from '@/test/dom'

const listOrders = vi.hoisted(() => vi.fn())
vi.mock('@/hooks/orders/tradeKinds', () => ({
  TRADE_KINDS: { sales: { api: { listOrders } }, 'sales-refund': { api: { listOrders } } },
}))

const { default: PvOrdersSelecter } = await import('./index.vue')

const doc = (id: string) => ({ _id: id, orders_no: 'NO-' + id, unsettle_money: 1000 })
const PAGES: Record<number, object[]> = { 1: [doc('a'), doc('b')], 2: [doc('c')] }

type Picker = { show: (o?: object) => void; loadOrders: (id: string, kind: string, o: object) => Promise<void> }

async function open(options: object = {}, props: object = {}) {
  const wrapper = mount(PvOrdersSelecter, { props, global: { plugins: [ArcoVue] }, attachTo: document.body })
  ;(wrapper.vm as unknown as Picker).show({ ordersType: 'sales', ...options })
  await flushPromises()
  return wrapper
}

const rowBoxes = () => [...document.querySelectorAll<HTMLInputElement>('.arco-table-body tbody .arco-checkbox input')]
const lastQuery = () => listOrders.mock.calls.at(-1)![0]

beforeEach(() => {
  listOrders.mockReset().mockImplementation(async ({ pageNo }) => ({ data: { data: PAGES[pageNo] ?? [], total: 3 } }))
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('the open-document picker', () => {
  it("sends the caller's filters, the options' winning, with the settle view and date sort", async () => {
    await open({ reqParams: { storeId: 'c1', dateSort: 'asc' } })
    expect(lastQuery()).toEqual({
      pageNo: 1,
      pageSize: 10,
      settleState: 'unsettle',
      dateSort: 'asc',
      storeId: 'c1',
      sortFields: ['orders_date', 'asc'],
      ordersIds: [],
      keyword: '',
      viewMode: 'settle',
    })
  })

  it('keeps the choice across pages and hands each chosen document once, with its kind', async () => {
    const success = vi.fn()
    const wrapper = await open({ success })
    rowBoxes()[0].click()
    await flushPromises()
    ;(wrapper.findComponent({ name: 'Table' }).props('pagination') as { onChange: (n: number) => void }).onChange(2)
    await flushPromises()
    rowBoxes()[0].click()
    await flushPromises()
    await clickButton('确定')
    expect(success.mock.calls[0][0].map((row: { _id: string; orders_type: string }) => [row._id, row.orders_type])).toEqual([
      ['a', 'sales'],
      ['c', 'sales'],
    ])
    expect(wrapper.emitted('submit')).toHaveLength(1)
  })

  it('stays open and says so when nothing is chosen', async () => {
    const success = vi.fn()
    await open({ success })
    await clickButton('确定')
    expect(Message.error).toHaveBeenCalledWith('未选中任何订单')
    expect(success).not.toHaveBeenCalled()
    expect(rowBoxes()).toHaveLength(2)
  })

  it('lists documents already chosen but disables them', async () => {
    await open({ disabledIds: ['b'] })
    expect(rowBoxes().map((box) => box.disabled)).toEqual([false, true])
  })

  it('loads one document without opening and hands on only that one', async () => {
    const wrapper = mount(PvOrdersSelecter, { global: { plugins: [ArcoVue] } })
    const success = vi.fn()
    await (wrapper.vm as unknown as Picker).loadOrders('b', 'sales-refund', { success })
    expect(lastQuery()).toMatchObject({ ordersIds: ['b'], viewMode: 'settle' })
    expect(success.mock.calls[0][0].map((row: { _id: string; orders_type: string }) => [row._id, row.orders_type])).toEqual([
      ['b', 'sales-refund'],
    ])
  })
})
