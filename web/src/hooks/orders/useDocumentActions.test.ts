import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { Message, Modal } from '@arco-design/web-vue'
import { createPinia, setActivePinia } from 'pinia'
import { send } from '@/api/send'
import type { TradeOrders } from '@/api/trade'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { useUserStore } from '@/stores/user'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import { useDocumentActions } from './useDocumentActions'
import { useStockApply } from './useStockApply'

const push = vi.fn()
vi.mock('vue-router', async (original) => ({ ...(await original<object>()), useRouter: () => ({ push }) }))
vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

let failing = ''
const sent: { action: string; data: Record<string, unknown> }[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    sent.push({ action, data })
    return action === failing ? { code: 1, message: '单据状态已变更' } : { code: 0, data: {} }
  },
})

beforeAll(async () => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
  // The client library signs in anonymously once, on timers of its own.
  await send('system/ping')
})
beforeEach(() => {
  vi.clearAllMocks()
  setActivePinia(createPinia())
  sent.length = 0
  push.mockReset()
  failing = ''
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})
afterEach(() => vi.useRealTimers())

const order = { _id: 'o1', state: 2, orders_goods: [] } as unknown as TradeOrders

function actionsOf(kind: Parameters<typeof useDocumentActions>[0]) {
  const onRefresh = vi.fn()
  const onClose = vi.fn()
  return { onRefresh, onClose, actions: useDocumentActions(kind, { onRefresh, onClose }) }
}

type Case = {
  what: string
  kind: Parameters<typeof useDocumentActions>[0]
  run: (a: ReturnType<typeof useDocumentActions>) => Promise<unknown>
  action: string
  data: Record<string, unknown>
  message?: string
  follow: 'onRefresh' | 'onClose'
  delayed: boolean
}

const cases: Case[] = [
  {
    what: 'void',
    kind: 'sales',
    run: (a) => a.deleteOrders(order),
    action: 'sales/orders/deleteOrders',
    data: { ordersId: 'o1' },
    message: '订单已删除',
    follow: 'onClose',
    delayed: true,
  },
  {
    what: 'approve',
    kind: 'sales-refund',
    run: (a) => a.approvedOrders(order),
    action: 'sales/refund/approvedOrders',
    data: { ordersId: 'o1' },
    message: '已审核通过',
    follow: 'onRefresh',
    delayed: true,
  },
  {
    what: 'stock out',
    kind: 'sales',
    run: (a) => a.applyStockOrders(order, { _id: 'w1', name: '默认仓库' }),
    action: 'sales/orders/applyStockOrders',
    data: { ordersId: 'o1', warehouseId: 'w1' },
    follow: 'onRefresh',
    delayed: true,
  },
  {
    what: 'stock in names the warehouse',
    kind: 'purchase',
    run: (a) => a.applyStockOrders(order, { _id: 'w1', warehouse_name: '主仓' }),
    action: 'purchase/orders/applyStockOrders',
    data: { ordersId: 'o1', warehouseId: 'w1', warehouseName: '主仓' },
    follow: 'onRefresh',
    delayed: true,
  },
  {
    what: 'deliver',
    kind: 'sales',
    run: (a) => a.deliverOrders(order),
    action: 'sales/orders/deliverOrders',
    data: { ordersId: 'o1' },
    message: '操作完成',
    follow: 'onRefresh',
    delayed: false,
  },
  {
    what: 'complete',
    kind: 'purchase-refund',
    run: (a) => a.completedOrders(order),
    action: 'purchase/refund/completeOrders',
    data: { ordersId: 'o1' },
    message: '操作完成',
    follow: 'onRefresh',
    delayed: false,
  },
  {
    what: 'update',
    kind: 'sales',
    run: (a) => a.updateOrders(order, [{ type: 'remark', remark: '加急' }]),
    action: 'sales/orders/updateOrders',
    data: { ordersId: 'o1', upDatas: [{ type: 'remark', remark: '加急' }] },
    message: '更新完成',
    follow: 'onRefresh',
    delayed: false,
  },
]

describe('document operations', () => {
  it.each(cases)('$what sends $action', async ({ kind, run, action, data, message, follow, delayed }) => {
    vi.useFakeTimers({ toFake: ['setTimeout'] })
    const hooks = actionsOf(kind)
    await run(hooks.actions)
    expect(sent).toEqual([{ action, data }])
    if (message) expect(Message.success).toHaveBeenCalledWith(message)
    else expect(Message.success).not.toHaveBeenCalled()
    expect(hooks[follow]).toHaveBeenCalledTimes(delayed ? 0 : 1)
    vi.advanceTimersByTime(500)
    expect(hooks[follow]).toHaveBeenCalledTimes(1)
    expect(hooks.actions.loading.value).toBe(false)
  })

  it.each(cases)(
    'a refused $what shows no message, does not follow and clears loading',
    async ({ kind, run, action, follow }) => {
      vi.useFakeTimers({ toFake: ['setTimeout'] })
      failing = action
      const hooks = actionsOf(kind)
      const running = run(hooks.actions)
      expect(hooks.actions.loading.value).toBe(true)
      await expect(running).rejects.toThrow('单据状态已变更')
      vi.advanceTimersByTime(500)
      expect(Message.success).not.toHaveBeenCalled()
      expect(hooks[follow]).not.toHaveBeenCalled()
      expect(hooks.actions.loading.value).toBe(false)
    },
  )

  it('refuses a stock step without a warehouse before any call', async () => {
    const { actions } = actionsOf('sales')
    await expect(actions.applyStockOrders(order, undefined)).rejects.toThrow('请选择仓库')
    expect(Message.error).toHaveBeenCalledWith('请选择仓库')
    expect(sent).toEqual([])
  })

  it('undoes only after the confirmation naming the step', async () => {
    let confirm: { content?: string; onOk?: () => Promise<void> } = {}
    vi.spyOn(Modal, 'confirm').mockImplementation((config) => ((confirm = config as typeof confirm), {}) as never)
    const { actions, onRefresh } = actionsOf('sales')
    const undone = actions.cancelOrders({ ...order, state: 3 })
    expect(confirm.content).toBe('确认要【撤销发货】嘛？')
    expect(sent).toEqual([])
    await confirm.onOk!()
    await undone
    expect(sent).toEqual([{ action: 'sales/orders/cancelOrders', data: { ordersId: 'o1' } }])
    expect(onRefresh).toHaveBeenCalledTimes(1)
  })
})

describe('navigation', () => {
  it.each([
    {
      what: 'edit',
      run: (a: ReturnType<typeof useDocumentActions>) => a.editOrders(order),
      to: { path: '/sales/orders/ordersCreate', query: { id: 'o1', type: 'edit' } },
    },
    {
      what: 'copy',
      run: (a: ReturnType<typeof useDocumentActions>) => a.copyOrders(order),
      to: { path: '/sales/orders/ordersCreate', query: { id: 'o1', type: 'copyAdd', t: 1_700_000_000_000 } },
    },
    {
      what: 'return',
      run: (a: ReturnType<typeof useDocumentActions>) => a.refundOrders({ ...order, receiver_id: 'c9' }),
      to: { path: '/sales/orders/refundCreate', query: { srcId: 'o1', storeId: 'c9' } },
    },
    {
      what: 'settle',
      run: (a: ReturnType<typeof useDocumentActions>) => a.settleOrders({ ...order, store_id: 'c1' }),
      to: {
        path: '/finance/receipt/create',
        query: { bizId: 'c1', bizType: 1, ordersId: 'o1', ordersType: 'sales', settleType: 10 },
      },
    },
  ])('$what', ({ run, to }) => {
    vi.useFakeTimers({ toFake: ['Date'], now: 1_700_000_000_000 })
    run(actionsOf('sales').actions)
    expect(push).toHaveBeenCalledWith(to)
  })

  it('settles nothing while the document lists linked returns', () => {
    actionsOf('sales').actions.settleOrders({ ...order, refund_orders_ids: ['r1'] })
    expect(push).not.toHaveBeenCalled()
  })

  it.each([
    { what: 'a traced document', d: { ...order, has_trace: true }, editor: true },
    { what: 'a traced line', d: { ...order, orders_goods: [{ trace_type: 0 }, { trace_type: 2 }] }, editor: true },
    { what: 'an untraced document', d: order, editor: false },
  ])('全部 stock step of $what', ({ d, editor }) => {
    vi.useFakeTimers({ toFake: ['Date'], now: 5 })
    const applyAll = vi.fn()
    const { applyStockAll, applyStockPart } = useStockApply('purchase', { applyAll })
    applyStockAll(d as TradeOrders)
    expect(applyAll).toHaveBeenCalledTimes(editor ? 0 : 1)
    applyStockPart(order)
    const opened = { path: '/stock/orders/create', query: { ordersId: 'o1', ordersType: 'purchase', t: 5 } }
    expect(push.mock.calls).toEqual(editor ? [[opened], [opened]] : [[opened]])
  })
})

describe('who sees what, through the signed-in member', () => {
  it('reads the member store', () => {
    const store = useUserStore()
    store.$patch({
      companyInfo: { _id: 'c', name: '', role: 'user', role_ids: [], permissions: ['sales-orders-approve'] },
    } as never)
    const { actions } = actionsOf('sales')
    expect([actions.approvedOrdersVisible(order), actions.approvedOrdersVisible({ ...order, state: 0 })]).toEqual([false, true])
  })
})
