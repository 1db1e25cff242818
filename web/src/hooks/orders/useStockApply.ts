import { useRouter } from 'vue-router'
import type { TradeOrders } from '@/api/trade'
import { isTraced, type TradeKind } from './actionRules'

export const STOCK_EDITOR_PATH = '/stock/orders/create'

/**
 * The stock step of a document: all at once through the screen's own
 * `applyAll` (warehouse choice, then the cloud), or through the stock
 * document editor for part of it and for traced goods, whose serials and
 * batches are entered there.
 */
export function useStockApply(kind: TradeKind, { applyAll }: { applyAll: (doc: TradeOrders) => unknown }) {
  const router = useRouter()
  const openEditor = (doc: TradeOrders) =>
    router.push({ path: STOCK_EDITOR_PATH, query: { ordersId: doc._id ?? '', ordersType: kind, t: Date.now() } })
  return {
    applyStockAll: (doc: TradeOrders) => (isTraced(doc) ? openEditor(doc) : applyAll(doc)),
    applyStockPart: openEditor,
  }
}
