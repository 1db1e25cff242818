import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises } from '@vue/test-utils'
import { Message } from '@arco-design/web-vue'
import dayjs from 'dayjs'
import type { TradeOrders } from '@/api/trade'
import { useDocumentActions } from '@/hooks/orders/useDocumentActions'
import { fakeGateway } from '@/test/fakeGateway'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import FilterOrdersView from '@/views/components/trade/FilterOrdersView.vue'
import { filtersOf, startForm } from '@/views/components/trade/filterForm'
import RefundList from './refundList.vue'

// A member who may query and create returns, no more, and did not make the row.
vi.mock('@/utils/permission', () => ({
  hasPermission: (codes: string | string[]) => [codes].flat().some((code) => /-(query|create|export)$/.test(code)),
  isAdmin: () => false,
  isSelfOrAdmin: () => false,
}))
const push = vi.fn()
vi.mock('vue-router', async (original) => ({
  ...(await original<object>()),
  useRouter: () => ({ push }),
}))

const DENIED = '你的用户不具有此操作权限'
const sent: string[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action }) => {
    sent.push(action)
    if (action === 'purchase/refund/deleteOrders') return { code: 'PERMISSION_DENIED', message: DENIED }
    if (action === 'purchase/refund/listOrders')
      return { code: 0, data: { total: 1, data: [{ _id: 'r1', orders_no: 'CT-1', state: 1, create_uid: 'other' }] } }
    return { code: 0, data: { total: 0, data: [] } }
  },
})

usePageGateway(gateway)
beforeEach(() => {
  sent.length = 0
  push.mockReset()
})
afterEach(() => {
  vi.restoreAllMocks()
})

const byText = (selector: string, text: string) =>
  [...document.querySelectorAll<HTMLElement>(selector)].find((node) => node.textContent?.trim() === text)

describe('the purchase filter', () => {
  it.each([
    { what: '待审核 in the simple bar', change: { state: 0 }, sent: { state: [0] } },
    { what: 'the advanced 全 部 box', change: { state: ['', 1] }, sent: { state: ['', 1] } },
    { what: 'checked settle states', change: { settleState: ['', 0, 9] }, sent: { settleState: ['', 0, 9] } },
    { what: 'a supplier', change: { supplierId: 's1' }, sent: { supplierId: 's1' } },
  ])('sends $what as chosen', ({ change, sent: expected }) => {
    expect(filtersOf('purchase', { ...startForm('purchase'), ...(change as object) })).toMatchObject(expected)
  })

  it('sends the 90 days as days, never the range, and no areas', () => {
    const filters = filtersOf('purchase', startForm('purchase'))
    expect(filters).toMatchObject({
      startDay: dayjs().subtract(90, 'day').startOf('day').valueOf(),
      endDay: dayjs().endOf('day').valueOf(),
    })
    expect(filters).not.toHaveProperty('dateRange')
    expect(filters).not.toHaveProperty('areaIds')
  })

  it('offers getForm and no setForm', async () => {
    const page = await mountAsPage(FilterOrdersView, { kind: 'purchase' })
    // What a parent's ref reaches: the exposed functions only.
    const exposed = page.findComponent(FilterOrdersView).vm.$.exposed ?? {}
    expect([typeof exposed.getForm, typeof exposed.setForm]).toEqual(['function', 'undefined'])
  })
})

describe('payment and receipt from purchase documents', () => {
  const doc = { _id: 'o1', supplier_id: 's1', state: 1, orders_goods: [] } as unknown as TradeOrders

  it.each([
    { kind: 'purchase' as const, path: '/finance/payment/create', ordersType: 'purchase', settleType: 20 },
    { kind: 'purchase-refund' as const, path: '/finance/receipt/create', ordersType: 'purchase-refund', settleType: 21 },
  ])('$kind opens $path for the supplier, and nothing while it lists returns', ({ kind, path, ordersType, settleType }) => {
    const actions = useDocumentActions(kind)
    actions.settleOrders({ ...doc, refund_orders_ids: ['r1'] })
    expect(push).not.toHaveBeenCalled()
    actions.settleOrders(doc)
    expect(push).toHaveBeenCalledWith({ path, query: { bizId: 's1', bizType: 2, ordersId: 'o1', ordersType, settleType } })
  })
})

describe('the purchase return list', () => {
  it('lists 删除 without the void rule and shows the cloud’s refusal once', async () => {
    const errors = vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
    await mountAsPage(RefundList)
    await vi.waitFor(() => expect(document.body.textContent).toContain('CT-1'))
    byText('.arco-link', '更多')!.click()
    await vi.waitFor(() => expect(byText('.arco-dropdown-option', '删除')).toBeTruthy())
    byText('.arco-dropdown-option', '删除')!.click()
    await vi.waitFor(() => expect(document.body.textContent).toContain('是否确认删除订单【CT-1】?'))
    byText('.arco-modal button', '确定')!.click()
    await vi.waitFor(() => expect(sent).toContain('purchase/refund/deleteOrders'))
    await flushPromises()
    expect(errors.mock.calls).toEqual([[DENIED]])
  })
})
