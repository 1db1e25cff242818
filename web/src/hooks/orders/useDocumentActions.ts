import { ref } from 'vue'
import { useRouter } from 'vue-router'
import { Message, Modal } from '@arco-design/web-vue'
import type { Answer } from '@/api/types'
import type { ApplyStockQuery, OrdersUpdate, TradeOrders } from '@/api/trade'
import { hasPermission, isAdmin, isSelfOrAdmin } from '@/utils/permission'
import { KIND_RULES, undoStep, visibilityRules, type ActionRule, type Viewer } from './actionRules'
import { TRADE_KINDS, type TradeKind } from './tradeKinds'

export interface DocumentActionOptions {
  /** Reloads the document or the list. */
  onRefresh?: () => unknown
  /** Leaves the document. */
  onClose?: () => unknown
}

/** What follows an action's success: after a short pause, or at once. */
export const FOLLOW_UP_DELAY_MS = 500

export interface Warehouse {
  _id: string
  name?: string
  warehouse_name?: string
}

const viewer: Viewer = { hasPermission, isAdmin, isSelfOrAdmin }

/** Cloud calls of document actions: one at a time, the message and what follows only after success. */
function useActionCall() {
  const loading = ref(false)

  const later = (follow?: () => unknown) => setTimeout(() => follow?.(), FOLLOW_UP_DELAY_MS)

  async function call(request: () => Answer<void>, message: string | undefined, follow: () => void): Promise<void> {
    loading.value = true
    try {
      await request()
    } finally {
      loading.value = false
    }
    if (message) Message.success(message)
    follow()
  }

  return { loading, later, call }
}

/** Runs a kind's table of single-call actions for the signed-in member. */
export function useRuleActions<D extends { _id?: string }, N extends string>(
  table: Record<N, ActionRule<D>>,
  { onRefresh, onClose }: DocumentActionOptions = {},
) {
  const { loading, later, call } = useActionCall()
  const run = (name: N, doc: D) => {
    const rule = table[name]
    return call(
      () => rule.request({ ordersId: doc._id ?? '' }),
      rule.message,
      () => later(rule.then === 'close' ? onClose : onRefresh),
    )
  }
  return {
    loading,
    visible: (name: N, doc: D) => table[name].visible(doc, viewer),
    run,
    /** The cloud call alone, for screens that confirm and report it themselves. */
    request: (name: N, doc: D) => table[name].request({ ordersId: doc._id ?? '' }),
  }
}

/** The actions of one trading document kind: a visibility test and an operation each. */
export function useDocumentActions(kind: TradeKind, { onRefresh, onClose }: DocumentActionOptions = {}) {
  const router = useRouter()
  const rules = KIND_RULES[kind]
  const { api, routes } = TRADE_KINDS[kind]
  const visible = visibilityRules(rules)
  const { loading, later, call } = useActionCall()

  const ordersIdOf = (doc: TradeOrders) => ({ ordersId: doc._id ?? '' })
  const test = (name: keyof typeof visible) => (doc: TradeOrders) => visible[name](doc, viewer)

  function confirmUndo(doc: TradeOrders): Promise<void> {
    return new Promise((resolve, reject) => {
      Modal.confirm({
        title: '提示',
        content: `确认要【${undoStep(rules, doc)}】嘛？`,
        onOk: () =>
          call(
            () => api.cancelOrders(ordersIdOf(doc)),
            '操作完成',
            () => onRefresh?.(),
          ).then(resolve, reject),
        onCancel: () => resolve(),
      })
    })
  }

  async function applyStockOrders(doc: TradeOrders, warehouse?: Warehouse): Promise<void> {
    if (!warehouse?._id) {
      Message.error('请选择仓库')
      throw new Error('请选择仓库')
    }
    const query: ApplyStockQuery = { ...ordersIdOf(doc), warehouseId: warehouse._id }
    if (rules.sendsWarehouseName) query.warehouseName = warehouse.name ?? warehouse.warehouse_name ?? ''
    await call(
      () => api.applyStockOrders(query),
      undefined,
      () => later(onRefresh),
    )
  }

  const nothing = () => undefined

  /** Delivery and partial updates exist for sales orders alone; their buttons show for no other kind. */
  function salesOnly<Q>(request: ((query: Q) => Answer<void>) | undefined): (query: Q) => Answer<void> {
    return request ?? (() => Promise.reject(new Error(`${kind} has no such action`)))
  }

  return {
    loading,
    editOrdersVisible: test('edit'),
    editOrders: (doc: TradeOrders) => router.push({ path: routes.create, query: { id: doc._id, type: 'edit' } }),
    copyOrdersVisible: test('copy'),
    copyOrders: (doc: TradeOrders) =>
      router.push({ path: routes.create, query: { id: doc._id, type: 'copyAdd', t: Date.now() } }),
    refundOrdersVisible: test('refund'),
    refundOrders: (doc: TradeOrders) => {
      if (rules.refund) return router.push({ path: rules.refund.path, query: rules.refund.query(doc) })
    },
    deleteOrdersVisible: test('delete'),
    deleteOrders: (doc: TradeOrders) =>
      call(
        () => api.deleteOrders(ordersIdOf(doc)),
        '订单已删除',
        () => later(onClose),
      ),
    approvedOrdersVisible: test('approve'),
    approvedOrders: (doc: TradeOrders) =>
      call(
        () => api.approvedOrders(ordersIdOf(doc)),
        '已审核通过',
        () => later(onRefresh),
      ),
    applyStockOrdersVisible: test('applyStock'),
    applyStockOrders,
    cancelOrdersVisible: test('cancel'),
    cancelOrders: confirmUndo,
    deliverOrdersVisible: test('deliver'),
    deliverOrders: (doc: TradeOrders) =>
      call(
        () => salesOnly(api.deliverOrders)(ordersIdOf(doc)),
        '操作完成',
        () => onRefresh?.(),
      ),
    completedOrdersVisible: test('complete'),
    completedOrders: (doc: TradeOrders) =>
      call(
        () => api.completeOrders(ordersIdOf(doc)),
        '操作完成',
        () => onRefresh?.(),
      ),
    updateOrders: (doc: TradeOrders, upDatas: OrdersUpdate[]) =>
      call(
        () => salesOnly(api.updateOrders)({ ...ordersIdOf(doc), upDatas }),
        '更新完成',
        () => onRefresh?.(),
      ),
    settleOrdersVisible: test('settle'),
    settleOrders: (doc: TradeOrders) => {
      // A document with linked returns is settled together with them, elsewhere.
      if (doc.refund_orders_ids?.length) return
      return router.push({ path: rules.settle.path, query: rules.settle.query(doc) })
    },
    shareOrdersVisible: test('share'),
    printOrdersVisible: test('print'),
    toDeliverVisible: test('toDeliver'),
    supplementOrdersVisible: test('supplement'),
    shareOrders: nothing,
    printOrders: nothing,
    moreOrders: nothing,
    toDeliverPage: nothing,
    supplementOrders: nothing,
  }
}

export type DocumentActions = ReturnType<typeof useDocumentActions>

/** Sales orders and purchase orders. */
export const useOrdersHook = (kind: 'sales' | 'purchase', options?: DocumentActionOptions) => useDocumentActions(kind, options)

/** Sales returns and purchase returns. */
export const useRefundHook = (kind: 'sales-refund' | 'purchase-refund', options?: DocumentActionOptions) =>
  useDocumentActions(kind, options)
