/*
 * Applies a settlement share, or its reversal, to a trading order. The amounts and settling order
 * ids are added or removed, and the result is checked against the order total. The settle state is
 * then recomputed and, for kinds that don't deliver, the order moves between states 2 and 3.
 * Finally the order is written and the listeners are told, along with a copy of the order as it
 * was before.
 */
#include "cloud/documents/settlement.hpp"

#include <algorithm>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_record.hpp"

namespace cloud::documents {

std::int64_t settle_state(const TradingOrder& order) {
    if (order.onsettle_money() == 0) return 0;
    // Returns 0 when nothing is settled, 9 when nothing remains unsettled, and 1 otherwise.
    return order.unsettle_money() == 0 ? 9 : 1;
}

bool settled_within_total(const TradingOrder& order) {
    const std::int64_t settled = order.onsettle_money();
    // Totals may be negative, so settled money must lie between 0 and the total on whichever side
    // it falls: a total of -500 allows -500 to 0.
    return settled >= std::min<std::int64_t>(order.orders_total_money, 0) && settled <= std::max<std::int64_t>(order.orders_total_money, 0);
}

namespace {

bool fully_stocked(const TradingOrder& order) {
    return std::all_of(order.lines.begin(), order.lines.end(),
                       [](const auto& line) { return line.goods_id.empty() || line.stock_cnt == line.goods_cnt; });
}

void add_share(TradingOrder& order, const SettlementShare& share) {
    const std::int64_t sign = share.reverse ? -1 : 1;
    order.settlement.settle_money += sign * share.settle_money;
    order.settlement.discount_money += sign * share.discount_money;
    order.settlement.chargeoff_money += sign * share.chargeoff_money;
    auto& ids = order.settlement.orders_ids;
    const auto found = std::find(ids.begin(), ids.end(), share.settle_orders_id);
    // A reversal removes the settling order id and a forward share adds it only when absent, so
    // repeated shares from one settling order keep one id.
    if (share.reverse && found != ids.end()) ids.erase(found);
    if (!share.reverse && found == ids.end()) ids.push_back(share.settle_orders_id);
}

}  // namespace

Result<std::int64_t> apply_settlement(const Scope& scope, const Listeners& listeners, std::string_view kind, std::string_view orders_id,
                                      const SettlementShare& share) {
    auto order = load_order(scope.db, scope.company_id, orders_id);
    const Kind* found_kind = find_kind(kind);
    if (!order || !found_kind || order->kind != kind) return Refusal{"NOT_FOUND", "单据不存在"};
    if (order->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    // Reversals are allowed on unapproved orders; new shares are not.
    if (!share.reverse && order->state < 1) return Refusal{"INVALID_STATE", "单据未审核，不能结算：" + order->orders_no};
    const TradingOrder before = *order;
    add_share(*order, share);
    if (!settled_within_total(*order)) {
        // Nothing has been written yet, so this refusal leaves the stored order unchanged.
        return Refusal{"INVALID_PARAM", "结算金额超过单据未结金额：" + order->orders_no};
    }
    order->settlement.state = settle_state(*order);
    // Sales orders move on by delivery instead.
    if (!found_kind->delivers) {
        const bool closed = order->settlement.state == 9 && fully_stocked(*order);
        // Closed means fully settled with every goods line fully stocked; state 2 moves to 3 when
        // closed, and 3 returns to 2 once it no longer is.
        if (order->state == 2 && closed) order->state = 3;
        if (order->state == 3 && !closed) order->state = 2;
    }
    order->update_time = scope.now_ms;
    write_state(scope.db, scope.company_id, *order);
    if (auto heard = tell_listeners(scope, listeners, *found_kind, &before, *order); !heard) return heard.refusal();
    return order->settlement.state;
}

}  // namespace cloud::documents
