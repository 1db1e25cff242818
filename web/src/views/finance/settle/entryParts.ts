import type { TradeOrders } from '@/api/trade'
import { partyIdOf, partySnapshotOf, TRADE_KINDS, type TradeKind } from '@/hooks/orders/tradeKinds'

/** The picker filter naming the party: customers by `storeId`, suppliers by `supplierId`. */
export const partyQueryField = (bizType: number): 'storeId' | 'supplierId' => (bizType === 2 ? 'supplierId' : 'storeId')

/** The party a trading document names, by id and by the name it stored. */
export function documentParty(ordersType: string, doc: TradeOrders): { id: string; name: string } | undefined {
  const party = TRADE_KINDS[ordersType as TradeKind]?.party
  if (!party) return undefined
  return { id: partyIdOf(party, doc), name: partySnapshotOf(party, doc)?.name ?? '' }
}
