import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises } from '@vue/test-utils'
import { Message } from '@arco-design/web-vue'
import { fakeGateway } from '@/test/fakeGateway'
import { clickButton } from '@/test/dom'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import SettleEntryView from './SettleEntryView.vue'

/** An approved sales order open for 100.00. */
const OPEN_ORDER = {
  _id: 'o1',
  orders_no: 'XS-1',
  orders_date: 1_700_000_000_000,
  goods_total_count: 2,
  orders_total_money: 10000,
  settle_state: 0,
  unsettle_money: 10000,
  store_id: 'c1',
  store: { _id: 'c1', name: '张记商行' },
}

const sent: { action: string; data: Record<string, any> }[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    sent.push({ action, data })
    if (action === 'sales/orders/listOrders') return { code: 0, data: { total: 1, data: [OPEN_ORDER] } }
    if (action.endsWith('/createOrders')) return { code: 0, data: 'r1' }
    return { code: 0, data: { total: 0, data: [] } }
  },
})
usePageGateway(gateway)

const calls = (action: string) => sent.filter((call) => call.action === action).map((call) => call.data)

function amountInput(placeholder: string) {
  return document.querySelector<HTMLInputElement>(`input[placeholder="${placeholder}"]`)!
}

const rowInput = () => document.querySelector<HTMLInputElement>('.unsettle-orders-table input')!

async function typeAmount(placeholder: string, value: string, input = amountInput(placeholder)) {
  input.dispatchEvent(new Event('focus'))
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
  input.dispatchEvent(new Event('blur'))
  await flushPromises()
}

const openFromOrder = (kind = 'receipt', query = '?bizId=c1&bizType=1&settleType=10&ordersId=o1&ordersType=sales') =>
  mountAsPage(SettleEntryView, { kind }, { path: '/create', at: '/create' + query })

beforeEach(() => {
  sent.length = 0
  vi.clearAllMocks()
  vi.spyOn(Message, 'warning').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})

describe('the receipt entry opened from a sales order', () => {
  it('asks the picker for that one open document and settles it in full', async () => {
    await openFromOrder()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-1'))
    expect(calls('sales/orders/listOrders')[0]).toMatchObject({
      pageNo: 1,
      ordersIds: ['o1'],
      viewMode: 'settle',
      settleState: 'unsettle',
      sortFields: ['orders_date', 'asc'],
      origin: 'pc',
    })
    expect(amountInput('实收金额').value).toBe('100.000')
  })

  it('names the party as the document stored it, where the customer list gives nothing', async () => {
    await openFromOrder()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-1'))
    expect(calls('store/index/listStore')[0]).toMatchObject({ ids: ['c1'] })
    await vi.waitFor(() => expect(document.querySelector('.pv-biz-selecter')?.textContent).toContain('张记商行'))
    expect(document.querySelector('.pv-biz-selecter')?.textContent).not.toContain('c1')
  })

  it('turns a lower amount into the discount and saves 100 = 80 + 20 in cents', async () => {
    await openFromOrder()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-1'))
    await typeAmount('实收金额', '80')
    expect(Message.warning).not.toHaveBeenCalled()
    await clickButton('保存 (Ctrl+S)')
    await vi.waitFor(() => expect(calls('finance/receipt/createOrders')).toHaveLength(1))
    const [{ data, ordersId }] = calls('finance/receipt/createOrders')
    expect(ordersId).toBe('')
    expect(data).toMatchObject({
      biz_type: 1,
      biz_id: 'c1',
      settle_type: 10,
      actual_money: 8000,
      discount_money: 2000,
      account_id: '10',
      account_name: '微 信',
    })
    expect(data.orders_list).toEqual([
      expect.objectContaining({
        orders_id: 'o1',
        orders_type: 'sales',
        orders_goods_cnt: 2,
        unsettle_money: 10000,
        settle_money: 10000,
      }),
    ])
    expect(Object.keys(data.orders_list[0])).toHaveLength(9)
  })

  it('cuts an amount above the rows and says so', async () => {
    await openFromOrder()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-1'))
    await typeAmount('实收金额', '120')
    expect(Message.warning).toHaveBeenCalledWith('收款金额大于待收金额，已自动修正')
    expect(amountInput('实收金额').value).toBe('100.000')
  })

  it.each([
    ['150 against an open 100 becomes 100 and says so', '150', '100.000', true],
    ['−5 becomes 0', '-5', '0.000', false],
  ])('a row amount typed %s', async (_name, typed, shown, told) => {
    await openFromOrder()
    await vi.waitFor(() => expect(document.body.textContent).toContain('XS-1'))
    await typeAmount('', typed, rowInput())
    expect(rowInput().value).toBe(shown)
    expect(vi.mocked(Message.warning).mock.calls.flat().includes('订单收款金额大于待收金额，已自动更正。')).toBe(told)
  })
})

describe('prepayments and the payment entry', () => {
  it('a prepayment shows no rows and saves no items and no discount', async () => {
    await openFromOrder('receipt', '?bizId=c1&bizType=1&settleType=30')
    expect(document.body.textContent).not.toContain('待结订单')
    await typeAmount('实收金额', '500')
    await clickButton('保存 (Ctrl+S)')
    await vi.waitFor(() => expect(calls('finance/receipt/createOrders')).toHaveLength(1))
    expect(calls('finance/receipt/createOrders')[0].data).toMatchObject({
      settle_type: 30,
      orders_list: [],
      actual_money: 50000,
      discount_money: 0,
    })
  })

  it('a payment starts on a supplier with purchase payments and names the payee', async () => {
    await mountAsPage(SettleEntryView, { kind: 'payment' }, { path: '/create', at: '/create' })
    expect(document.body.textContent).toContain('新建付款单')
    expect(document.body.textContent).toContain('收款方')
    expect(document.querySelector('.arco-select-view-value')?.textContent).toBeDefined()
    await clickButton('添加订单')
    expect(Message.error).toHaveBeenCalledWith('请先选择收款方')
  })
})
