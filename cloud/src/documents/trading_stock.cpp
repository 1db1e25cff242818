/*
 * Lets the stock module use trading orders as stock sources and keeps each order's stocked counts
 * and state in step with its stock documents. The stock side opens an order, checks the lines it
 * wants against what remains unstocked, then reports the units it stocked or returned. The order's
 * per-line stock counts, its list of stock document ids and its state are then updated.
 * trading_source bundles these steps as lambdas per kind, and register_sources installs one source
 * per kind key. apply_stock_order stocks every remaining line at once, and undo_order voids an
 * order's stock documents or cancels the order.
 */
#include "cloud/documents/trading_stock.hpp"

#include <algorithm>
#include <cstdlib>

#include "trading_access.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/documents/trading_steps.hpp"
#include "cloud/stock/stock_documents.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Returned when the order's state no longer allows the step, for example stocking asked of an
// order that is not in state 1.
Refusal wrong_state() { return {"INVALID_STATE", "单据状态已变更，请刷新后重试"}; }

// Lines with no goods_id are skipped. An order with no goods lines counts as fully stocked,
// because all_of over an empty range is true.
bool fully_stocked(const TradingOrder& order) {
    return std::all_of(order.lines.begin(), order.lines.end(),
                       [](const auto& line) { return line.goods_id.empty() || line.stock_cnt == line.goods_cnt; });
}

// An order of another kind, or a voided one, is refused exactly like an absent one, so callers
// cannot tell the cases apart.
Result<TradingOrder> source_order(const Scope& scope, const Kind& kind, std::string_view id) {
    auto order = load_order(scope.db, scope.company_id, id);
    if (!order || order->kind != kind.key || order->voided) return missing();
    return std::move(*order);
}

// Only state 1 orders can be opened. The party name falls back to "" and the direction is 1 for
// customer kinds, 2 otherwise.
Result<stock::SourceHeader> open_source(const Scope& scope, const Kind& kind, std::string_view id) {
    auto order = source_order(scope, kind, id);
    if (!order) return order.refusal();
    if (order->state != 1) return wrong_state();
    return stock::SourceHeader{order->orders_no, order->party_id, order->party.value("name", ""), kind.customer ? 1 : 2};
}

// The price of the source line `use` names.
Result<money::Amount> check_line(const TradingOrder& order, const stock::SourceLineUse& use) {
    const auto line =
        std::find_if(order.lines.begin(), order.lines.end(), [&](const auto& entry) { return entry.line_id == use.src_line_id; });
    if (line == order.lines.end() || line->goods_id.empty()) return Refusal{"INVALID_PARAM", "源单中没有该商品行"};
    if (line->goods_id != use.goods_id || line->goods_sku_id != use.goods_sku_id || line->goods_unit != use.goods_unit) {
        return Refusal{"INVALID_PARAM", "商品、规格或单位与源单不符"};
    }
    // The use must be nonzero, have the ordered count's sign, and be no larger than what remains.
    // With 10 ordered and 4 stocked, 6 remain: a use of 6 passes and 7 is refused. With -5 ordered
    // and -2 stocked, -3 passes and 3 is refused for its sign.
    const std::int64_t remaining = line->goods_cnt.units - line->stock_cnt.units;
    const bool same_sign = (use.goods_cnt.units < 0) == (line->goods_cnt.units < 0);
    if (use.goods_cnt.units == 0 || !same_sign || std::llabs(use.goods_cnt.units) > std::llabs(remaining)) {
        return Refusal{"INVALID_PARAM", "出入库数量超过源单剩余数量"};
    }
    return line->goods_price;
}

// The document is read once for all of its stock lines.
Result<std::vector<money::Amount>> check_lines(const Scope& scope, const Kind& kind, std::string_view id,
                                               const std::vector<stock::SourceLineUse>& uses) {
    // A refusal on any line refuses the whole list. Otherwise the prices line up with uses by
    // index.
    auto order = source_order(scope, kind, id);
    if (!order) return order.refusal();
    std::vector<money::Amount> prices;
    for (const auto& use : uses) {
        auto price = check_line(*order, use);
        if (!price) return price.refusal();
        prices.push_back(*price);
    }
    return prices;
}

// The state follows the stocked lines: 1 while any remains, then 2, and for
// the kinds that close by settlement 3 once also fully settled.
void follow_stock(TradingOrder& order, const Kind& kind) {
    // Only states 1 and 2, and state 3 for kinds that do not deliver, are recalculated; any other
    // state is left as it is.
    const bool open_step = order.state == 1 || order.state == 2 || (order.state == 3 && !kind.delivers);
    if (!open_step) return;
    if (!fully_stocked(order)) {
        order.state = 1;
        return;
    }
    // A fully stocked non-delivering order whose settlement state is 9 becomes 3; every other
    // fully stocked order becomes 2.
    order.state = !kind.delivers && order.settlement.state == 9 ? 3 : 2;
}

// With sign +1 the units are added and stock_id is recorded once; with -1 they are subtracted and
// the id is dropped. before keeps the unchanged order for the listeners.
Outcome apply_stocked(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id, std::string_view stock_id,
                      const std::vector<stock::SourceLineUse>& uses, int sign) {
    auto order = source_order(scope, kind, id);
    if (!order) return order.refusal();
    const TradingOrder before = *order;
    for (const auto& use : uses) {
        const auto line =
            std::find_if(order->lines.begin(), order->lines.end(), [&](const auto& entry) { return entry.line_id == use.src_line_id; });
        // Returning here writes nothing, because earlier lines were changed only in this local
        // copy.
        if (line == order->lines.end()) return Refusal{"INVALID_PARAM", "源单中没有该商品行"};
        // No remaining-quantity bound is checked here; that check is in check_line.
        line->stock_cnt.units += sign * use.goods_cnt.units;
    }
    auto& ids = order->stock_orders_ids;
    const auto found = std::find(ids.begin(), ids.end(), stock_id);
    if (sign > 0 && found == ids.end()) ids.push_back(stock_id);
    if (sign < 0 && found != ids.end()) ids.erase(found);
    follow_stock(*order, kind);
    order->update_time = scope.now_ms;
    write_state(scope.db, scope.company_id, *order);
    // The listeners get both the old and new order after the write.
    return tell_listeners(scope, listeners, kind, &before, *order);
}

// The kind's documents the caller may read: with the kind's query code,
// all of them or those it owns.
std::optional<stock::SourceCondition> readable_orders(const Scope& scope, const Kind& kind, std::string_view id_column) {
    const auto& member = *scope.membership;
    if (!member.holds(kind_code(kind, "query"))) return std::nullopt;
    // The condition "1" matches every row.
    if (member.holds(query_all)) return stock::SourceCondition{"1"};
    auto [owned, values] = owner_condition(member);
    // owner_condition binds user_id and member_id. The company id goes first to fill the
    // subquery's company_id placeholder, giving values [company, user, member].
    values.insert(values.begin(), scope.company_id);
    return stock::SourceCondition{std::string{id_column} + " IN (SELECT id FROM trading_orders WHERE company_id = ? AND (" + owned + "))",
                                  std::move(values)};
}

}  // namespace

// The lambdas hold kind and listeners by reference, so both must outlive the returned Source.
stock::Source trading_source(const Kind& kind, const Listeners& listeners) {
    return {.readable = [&kind](const Scope& scope, std::string_view id_column) { return readable_orders(scope, kind, id_column); },
            .open = [&kind](const Scope& scope, std::string_view id) { return open_source(scope, kind, id); },
            .check_lines = [&kind](const Scope& scope, std::string_view id,
                                   const std::vector<stock::SourceLineUse>& uses) { return check_lines(scope, kind, id, uses); },
            .apply_stocked = [&kind, &listeners](const Scope& scope, std::string_view id, std::string_view stock_id,
                                                 const std::vector<stock::SourceLineUse>& uses,
                                                 int sign) { return apply_stocked(scope, listeners, kind, id, stock_id, uses, sign); },
            .completed =
                [&kind](const Scope& scope, std::string_view id) {
                    // Only state 9 counts as completed; the voided flag is not looked at here.
                    const auto order = load_order(scope.db, scope.company_id, id);
                    return order && order->kind == kind.key && order->state == 9;
                }};
}

void register_sources(stock::Sources& sources, const Listeners& listeners) {
    // Sources are keyed by kind.key, so a later kind with the same key replaces the earlier one.
    for (const auto& kind : kinds()) sources[std::string{kind.key}] = trading_source(kind, listeners);
}

Outcome apply_stock_order(const Scope& scope, const stock::Sources& sources, const Kind& kind, std::string_view id,
                          std::string_view warehouse_id) {
    const auto& member = *scope.membership;
    auto order = load_order(scope.db, scope.company_id, id);
    if (!order || order->kind != kind.key || !sees(*order, member)) return missing();
    if (order->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    // Either the kind's stock code or the stock direction's code is enough.
    if (!holds_any(member, {std::string{kind.stock().stock_code}, std::string{stock::direction_code(kind.stock().stk_type)}}))
        return denied();
    if (order->state != 1) return wrong_state();
    if (warehouse_id.empty()) return Refusal{"INVALID_PARAM", "请选择仓库"};
    std::vector<stock::StockLine> lines;
    for (const auto& line : order->lines) {
        // Text lines and fully stocked lines are skipped; each stock line takes only the unstocked
        // remainder.
        if (line.goods_id.empty() || line.stock_cnt == line.goods_cnt) continue;
        // One traced line among the remaining lines refuses the whole request, since those lines
        // need serial or batch entry.
        if (line.trace_type > 0) return Refusal{"INVALID_PARAM", "含序列号或批次的商品请在出入库单中录入"};
        lines.push_back({line.goods_id, line.goods_sku_id, line.goods_unit, money::Quantity{line.goods_cnt.units - line.stock_cnt.units},
                         line.goods_price, line.line_id, line.data.value("remark", "")});
    }
    if (lines.empty()) return Refusal{"INVALID_PARAM", "没有需要出入库的商品"};
    auto saved = stock::save_from_source(scope, sources, kind.stock().stk_type, kind.key, id, warehouse_id, std::move(lines));
    if (!saved) return saved.refusal();
    return done();
}

Outcome undo_order(const Scope& scope, const stock::Sources& sources, const Listeners& listeners, const Kind& kind, std::string_view id) {
    const auto& member = *scope.membership;
    auto order = load_order(scope.db, scope.company_id, id);
    if (!order || order->kind != kind.key || !sees(*order, member)) return missing();
    if (order->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    // Orders not fully stocked, that is not in state 2, go through the normal cancel instead.
    if (order->state != 2) return cancel_order(scope, listeners, kind, id);
    if (!member.holds(kind_code(kind, "cancel")) || !member.holds("stock-into")) return denied();
    // Stock documents are voided newest first, and the first failure stops the loop. Documents
    // already voided stay voided.
    for (auto it = order->stock_orders_ids.rbegin(); it != order->stock_orders_ids.rend(); ++it) {
        // Entries that are not strings are skipped.
        if (!it->is_string()) continue;
        if (auto voided = stock::void_stock_document(scope, sources, it->get<std::string>()); !voided) return voided;
    }
    return done();
}

}  // namespace cloud::documents
