import { ref } from 'vue'
import { Message } from '@arco-design/web-vue'
import type { AnyRecord, Answer, OrdersIdQuery } from '@/api/types'
import { hasPermission, isAdmin, isSelfOrAdmin } from '@/utils/permission'
import { FINANCE_RULES, financeVisibility, type FinanceKind, type Viewer } from './actionRules'

/** The record actions every finance kind has; receipts and payments charge off advances too. */
export interface FinanceActionsApi {
  approvedOrders: (query: OrdersIdQuery) => Answer<unknown>
  deleteOrders: (query: OrdersIdQuery) => Answer<unknown>
  chargeOffOrders?: (query: OrdersIdQuery) => Answer<unknown>
}

export interface FinanceActionOptions {
  onRefresh?: () => unknown
  onClose?: () => unknown
}

const viewer: Viewer = { hasPermission, isAdmin, isSelfOrAdmin }

/** The actions of one finance kind: a visibility test and an operation each. */
export function useFinanceActions(kind: FinanceKind, api: FinanceActionsApi, { onRefresh, onClose }: FinanceActionOptions = {}) {
  const visible = financeVisibility(FINANCE_RULES[kind])
  const loading = ref(false)

  async function call(request: () => Answer<unknown>, message: string, follow?: () => unknown): Promise<void> {
    loading.value = true
    try {
      await request()
    } finally {
      loading.value = false
    }
    Message.success(message)
    await follow?.()
  }

  const idOf = (doc: AnyRecord) => ({ ordersId: String(doc._id ?? '') })

  return {
    loading,
    approvedOrdersVisible: (doc: AnyRecord) => visible.approve(doc, viewer),
    approvedOrders: (doc: AnyRecord) => call(() => api.approvedOrders(idOf(doc)), '已审核通过', onRefresh),
    chargeoffOrdersVisible: (doc: AnyRecord) => !!api.chargeOffOrders && visible.chargeoff(doc, viewer),
    chargeoffOrders: (doc: AnyRecord) => call(() => api.chargeOffOrders!(idOf(doc)), '核销完成', onRefresh),
    deleteOrdersVisible: (doc: AnyRecord) => visible.delete(doc, viewer),
    deleteOrders: (doc: AnyRecord) => call(() => api.deleteOrders(idOf(doc)), '单据已作废', onClose),
  }
}
