#include "stock_valuation.hpp"

#include <optional>
#include <string>

#include "cloud/settings/company_settings.hpp"

namespace cloud::stock {
namespace {

constexpr std::int64_t purchase_in = 2;

// The unit cost of the latest purchase stock-in of the goods and variant
// still standing; nothing before the first.
std::optional<std::int64_t> last_purchase_cost(const Scope& scope, const std::string& goods_id, const std::string& variant_id) {
    auto row = scope.db.query(
        "SELECT f.unit_cost FROM stock_flows f JOIN stock_records r ON r.id = f.record_id JOIN stock_orders o ON o.id = f.orders_id "
        "WHERE f.company_id = ? AND r.goods_id = ? AND r.variant_id = ? AND f.opt_type = ? AND f.delta_count > 0 AND f.reverses IS NULL "
        "AND o.voided = 0 ORDER BY f.seq DESC LIMIT 1",
        scope.company_id, goods_id, variant_id, purchase_in);
    if (!row.next()) return std::nullopt;
    return row.integer(0);
}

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
    const int method = value.is_number_integer() ? value.get<int>() : 1;
    return method == 2 ? CostMethod::last_purchase : method == 3 ? CostMethod::fixed : CostMethod::moving_average;
}

Valuation valuation_at(const Scope& scope, const Place& place) {
    const CostMethod method = cost_method(scope);
    if (method == CostMethod::moving_average) return {method, 0};
    if (method == CostMethod::last_purchase) {
        if (auto cost = last_purchase_cost(scope, place.goods_id, place.variant_id)) return {method, *cost};
    }
    return {method, base_bid_price(scope, place)};
}

}  // namespace cloud::stock
