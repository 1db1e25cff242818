/*
 * Checks the reservation a sales order names, and recounts how much of each reservation line its
 * live sales orders have taken. That count is stored in each line's data.
 */
#include "reservations.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "trading_access.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;  // goods, variant, unit

Key key_of(const TradingLine& line) { return {line.goods_id, line.goods_sku_id, line.goods_unit}; }

}  // namespace

Outcome check_reservation(const Scope& scope, const TradingOrder& order) {
    if (order.prepare_id.empty()) return done();
    const auto reservation = load_order(scope.db, scope.company_id, order.prepare_id);
    if (!reservation || reservation->kind != "sales" || reservation->voided || reservation->id == order.id ||
        !sees(*reservation, *scope.membership)) {
        return Refusal{"INVALID_PARAM", "预订单不存在"};
    }
    return done();
}

void count_taken(const Scope& scope, std::string_view reservation_id) {
    auto reservation = load_order(scope.db, scope.company_id, reservation_id);
    if (!reservation) return;
    std::map<std::string, std::int64_t> by_line;
    std::map<Key, std::int64_t> by_goods;
    auto row = scope.db.query(
        "SELECT l.goods_id, l.goods_sku_id, l.goods_unit, l.goods_cnt, ifnull(json_extract(l.data, '$.src_line_id'), '') FROM "
        "trading_orders o JOIN trading_lines l ON l.orders_id = o.id WHERE o.company_id = ? AND o.prepare_id = ? "
        "AND o.kind = 'sales' AND o.voided = 0 AND l.goods_id <> ''",
        scope.company_id, reservation_id);
    while (row.next()) {
        const Key key{row.text(0), row.text(1), row.text(2)};
        const std::string source = row.text(4);
        // A source line id only counts when that reservation line has the same goods, variant and
        // unit; otherwise the quantity joins the pool for its key.
        const bool named = std::any_of(reservation->lines.begin(), reservation->lines.end(),
                                       [&](const auto& line) { return line.line_id == source && key_of(line) == key; });
        (named ? by_line[source] : by_goods[key]) += row.integer(3);
    }
    std::map<Key, const TradingLine*> last_of;
    // Later lines overwrite earlier ones, so this keeps the last line of each key, which takes
    // whatever pool remains.
    for (const auto& line : reservation->lines) last_of[key_of(line)] = &line;
    for (auto& line : reservation->lines) {
        if (line.goods_id.empty()) continue;
        std::int64_t taken = by_line[line.line_id];
        auto& pool = by_goods[key_of(line)];
        // For example, take two lines of one key with quantities 5 and 3, nothing named and a pool
        // of 10: the first takes 5 and the last takes the remaining 5, above its own 3.
        const std::int64_t share = last_of[key_of(line)] == &line ? pool : std::clamp<std::int64_t>(line.goods_cnt.units - taken, 0, pool);
        taken += share;
        pool -= share;
        line.data["sales_goods_cnt"] = money::to_json(money::Quantity{taken});
        // Each goods line is written back, even when its count is unchanged.
        scope.db.run("UPDATE trading_lines SET data = ? WHERE id = ? AND orders_id = ?", line.data.dump(), line.line_id, reservation->id);
    }
}

}  // namespace cloud::documents
