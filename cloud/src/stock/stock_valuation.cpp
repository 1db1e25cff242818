/*
 * Works out the unit cost a stock record takes under the company's configured cost method.
 * cost_method reads the global setting, and valuation_at maps it to a Valuation. Moving average
 * gives 0, and last purchase gives the latest standing purchase-in cost. Otherwise the result is
 * the bid price of the goods' base-unit SKU. Both queries are limited to scope.company_id.
 */
#include "stock_valuation.hpp"

#include <optional>
#include <string>

#include "cloud/settings/company_settings.hpp"

namespace cloud::stock {
namespace {

// The opt_type value that last_purchase_cost matches as a purchase stock-in.
constexpr std::int64_t purchase_in = 2;

// The unit cost of the latest purchase stock-in of the goods and variant
// still standing; nothing before the first. Each warehouse's record walks
// back from its own latest purchase-in, never over other goods' flows.
std::optional<std::int64_t> last_purchase_cost(const Scope& scope, const std::string& goods_id, const std::string& variant_id) {
    // For each record of the goods and variant, the subquery picks its newest flow that is a
    // purchase-in, adds stock, reverses nothing and belongs to a non-voided order. A record
    // without such a flow drops out of the join, and the outer ORDER BY keeps the newest pick
    // across all warehouses.
    auto row = scope.db.query(
        "SELECT f.unit_cost FROM stock_records r JOIN stock_flows f ON f.seq = (SELECT p.seq FROM stock_flows p JOIN stock_orders o ON "
        "o.id = p.orders_id WHERE p.record_id = r.id AND p.opt_type = ? AND p.delta_count > 0 AND p.reverses IS NULL AND o.voided = 0 "
        "ORDER BY p.seq DESC LIMIT 1) WHERE r.company_id = ? AND r.goods_id = ? AND r.variant_id = ? ORDER BY f.seq DESC LIMIT 1",
        purchase_in, scope.company_id, goods_id, variant_id);
    if (!row.next()) return std::nullopt;
    return row.integer(0);
}

// Only a SKU in the goods' own base unit qualifies, taken at the lowest position. An empty
// variant_id accepts any such SKU, and no match gives 0.
std::int64_t base_bid_price(const Scope& scope, const Place& place) {
    auto row = scope.db.query(
        "SELECT s.bid_price FROM goods_skus s JOIN goods g ON g.id = s.goods_id WHERE s.goods_id = ? AND s.company_id = ? AND s.unit = "
        "g.unit "
        "AND (? = '' OR s.id = ?) ORDER BY s.position LIMIT 1",
        place.goods_id, scope.company_id, place.variant_id, place.variant_id);
    return row.next() ? row.integer(0) : 0;
}

}  // namespace

CostMethod cost_method(const Scope& scope) {
    const auto value = settings::value(scope, "global", "costCaclType");
    // A missing or non-integer setting counts as 1; any other value, for example 5, also ends up
    // as moving average.
    const int method = value.is_number_integer() ? value.get<int>() : 1;
    return method == 2 ? CostMethod::last_purchase : method == 3 ? CostMethod::fixed : CostMethod::moving_average;
}

Valuation valuation_at(const Scope& scope, const Place& place) { return valuation_at(scope, place, cost_method(scope)); }

Valuation valuation_at(const Scope& scope, const Place& place, CostMethod method) {
    // Moving average carries no unit cost from here, so the value is 0.
    if (method == CostMethod::moving_average) return {method, 0};
    if (method == CostMethod::last_purchase) {
        // Without a standing purchase-in, the last purchase method falls through to the bid price,
        // the same as fixed.
        if (auto cost = last_purchase_cost(scope, place.goods_id, place.variant_id)) return {method, *cost};
    }
    return {method, base_bid_price(scope, place)};
}

}  // namespace cloud::stock
