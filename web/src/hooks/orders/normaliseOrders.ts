import type { TradeOrders } from '@/api/trade'
import { partyIdOf, partySnapshotOf, TRADE_KINDS, type TradeKind } from './tradeKinds'

/** A stored document as the detail pages show it, older field names read as fallbacks. */
export function normaliseOrders(kind: TradeKind, record: TradeOrders): TradeOrders {
  const { party } = TRADE_KINDS[kind]
  return {
    ...record,
    [party.idField]: partyIdOf(party, record),
    [party.snapshotField]: partySnapshotOf(party, record),
    remark: record.remark ?? record.orders_remark ?? '',
    goods_total_count: record.goods_total_count ?? record.orders_goods_count ?? 0,
    goods_total_money: record.goods_total_money ?? record.orders_total_money ?? 0,
    goods_original_money: record.goods_original_money ?? record.goods_total_money ?? 0,
    goods_discount_money: record.goods_discount_money ?? 0,
    settle_orders_ids: record.settle_orders_ids ?? [],
    deliver_orders_ids: record.deliver_orders_ids ?? [],
    stock_orders_ids: record.stock_orders_ids ?? (record.rel_stock_id ? [record.rel_stock_id] : []),
  }
}
