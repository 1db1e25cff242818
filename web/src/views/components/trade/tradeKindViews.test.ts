import { beforeEach, describe, expect, it, vi } from 'vitest'
import type { TradeKind } from '@/hooks/orders/tradeKinds'
import { fakeGateway } from '@/test/fakeGateway'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import TradeDetailView from './TradeDetailView.vue'
import TradeListView from './TradeListView.vue'

// An administrator, unless a test takes codes away.
const member = vi.hoisted(() => ({ lacks: [] as string[] }))
vi.mock('@/utils/permission', () => ({
  hasPermission: (codes: string | string[]) => [codes].flat().some((code) => !member.lacks.includes(code)),
  isAdmin: () => true,
  isSelfOrAdmin: () => true,
}))

const AREAS: Record<TradeKind, string> = {
  sales: 'sales/orders/',
  'sales-refund': 'sales/refund/',
  purchase: 'purchase/orders/',
  'purchase-refund': 'purchase/refund/',
}

/** An approved document of the kind, its party stored as that kind stores it. */
function approved(kind: TradeKind) {
  const party = kind.startsWith('sales')
    ? { store_id: 'c1', store: { _id: 'c1', name: '华联超市' } }
    : { supplier_id: 's1', supplier: { _id: 's1', name: '东方食品' } }
  return {
    _id: 'o1',
    orders_no: 'NO-1',
    orders_date: 1_700_000_000_000,
    state: 1,
    settle_state: 0,
    create_uid: 'u1',
    orders_goods: [],
    remark: '',
    orders_total_money: 1000,
    ...party,
  }
}

let kindNow: TradeKind = 'sales'
const gateway = fakeGateway({
  'pelor-app': ({ action }) => {
    const area = AREAS[kindNow]
    if (action === area + 'listOrders') return { code: 0, data: { total: 1, data: [approved(kindNow)] } }
    if (action === area + 'getOrders') return { code: 0, data: approved(kindNow) }
    return { code: 0, data: { total: 0, data: [] } }
  },
})

usePageGateway(gateway)
beforeEach(() => {
  member.lacks = []
})

function mountView(kind: TradeKind, view: typeof TradeListView | typeof TradeDetailView) {
  kindNow = kind
  // As a page: the detail watches its own route.
  return mountAsPage(view, { kind }, { path: '/:id?', at: '/o1' })
}

const texts = (selector: string) =>
  [...document.querySelectorAll<HTMLElement>(selector)].map((node) => node.textContent?.replace(/\s+/g, ' ').trim())

// Each kind's party column and name, settle columns, detail title and header, buttons, tabs and cards.
describe.each`
  kind                 | party                         | settle                      | title       | header               | buttons                                             | tabs                                                | cards
  ${'sales'}           | ${['客户名称', '华联超市']}   | ${['收款状态', '收款金额']} | ${'销售单'} | ${'客户:华联超市'}   | ${['出库', '收款', '编辑', '打印', '复制', '作废']} | ${['订单信息', '出库记录', '结算记录', '发货记录']} | ${['基本信息', '发货信息', '订单备注', '内部备注']}
  ${'sales-refund'}    | ${['客户名称', '华联超市']}   | ${['退款状态', '退款金额']} | ${'销退单'} | ${'客户:华联超市'}   | ${['入库', '退款', '编辑', '打印', '作废']}         | ${['订单信息', '入库记录', '结算记录']}             | ${['基本信息', '退货说明', '订单备注']}
  ${'purchase'}        | ${['供应商', '东方食品']}     | ${['付款状态', '付款金额']} | ${'进货单'} | ${'供应商:东方食品'} | ${['入库', '付款', '编辑', '打印', '复制', '作废']} | ${['订单信息', '入库记录', '结算记录']}             | ${['基本信息', '订单备注']}
  ${'purchase-refund'} | ${['供应商名称', '东方食品']} | ${['退款状态', '退款金额']} | ${'购退单'} | ${'供应商:东方食品'} | ${['出库', '收款', '编辑', '打印', '作废']}         | ${['订单信息', '出库记录', '结算记录']}             | ${['基本信息', '订单备注']}
`('the $kind screens', ({ kind, party, settle, title, header, buttons, tabs, cards }) => {
  it('list the party and the settle figures under the kind’s titles', async () => {
    await mountView(kind, TradeListView)
    await vi.waitFor(() => expect(document.body.textContent).toContain('NO-1'))
    const titles = texts('.arco-table-th')
    expect(titles).toEqual(expect.arrayContaining([party[0], ...settle]))
    expect(titles).not.toContain(kind.startsWith('sales') ? '供应商' : '客户名称')
    // 业务员 waits in the column settings of the sales kinds, and the purchase kinds have none.
    expect(titles).toContain('备注')
    expect(titles).not.toContain('业务员')
    const cells = texts('.arco-table-td')
    expect(cells[titles.indexOf(party[0])]).toBe(party[1])
  })

  it('show the document with the kind’s header, stock word and buttons', async () => {
    await mountView(kind, TradeDetailView)
    await vi.waitFor(() => expect(document.body.textContent).toContain(title))
    expect(texts('.arco-page-header-subtitle span')).toContain(header)
    expect(texts('.arco-page-header-extra .arco-btn')).toEqual(buttons)
    expect(texts('.arco-tabs-tab-title')).toEqual(tabs)
    expect(texts('.arco-card-header-title')).toEqual(cards)
  })
})

describe('a detail opened without an id', () => {
  it.each(['sales', 'sales-refund', 'purchase', 'purchase-refund'] as const)('%s says so and reads nothing', async (kind) => {
    kindNow = kind
    gateway.calls.length = 0
    await mountAsPage(TradeDetailView, { kind }, { path: '/:id?', at: '/' })
    await vi.waitFor(() => expect(document.body.textContent).toContain('缺少订单ID'))
    expect(gateway.invokes().map((call) => call.functionArgs?.action)).not.toContain(AREAS[kind] + 'getOrders')
  })
})

describe('新增 without the create code', () => {
  it.each([
    { kind: 'sales' as const, shown: false },
    { kind: 'purchase' as const, shown: true },
    { kind: 'purchase-refund' as const, shown: false },
  ])('$kind: shown disabled is $shown', async ({ kind, shown }) => {
    member.lacks = [`${kind === 'purchase' ? 'purchase-orders' : kind === 'sales' ? 'sales-orders' : kind}-create`]
    await mountView(kind, TradeListView)
    await vi.waitFor(() => expect(document.body.textContent).toContain('NO-1'))
    const create = [...document.querySelectorAll<HTMLButtonElement>('.arco-btn')].find((b) => b.textContent?.trim() === '新增')
    expect(create?.disabled ?? false).toBe(shown)
    expect(!!create).toBe(shown)
  })
})
