/*
 * Computes the cost of each sales-side line from the goods' stored cost price, scaled by the
 * line's unit_scale and quantity. The result is written both into the line's fields and into its
 * data.
 */
#include "line_cost.hpp"

#include "cloud/json_fields.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/settings/company_settings.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

bool gifts_cost_nothing(const Scope& scope) {
    const auto value = settings::value(scope, "sales", "enableGiftZeroCost");
    // A missing or non-boolean setting counts as off.
    return value.is_boolean() && value.get<bool>();
}

// Tenths of a fen per base unit.
std::int64_t goods_cost(const Scope& scope, const std::string& goods_id) {
    auto row = scope.db.query("SELECT cost_price FROM goods WHERE id = ? AND company_id = ?", goods_id, scope.company_id);
    // Goods that can't be found cost 0.
    return row.next() ? row.integer(0) : 0;
}

// When rounded_quotient gives no value, the result is 0.
std::int64_t scaled(__int128 numerator, __int128 divisor) { return money::rounded_quotient(numerator, divisor).value_or(0); }

}  // namespace

void record_line_costs(const Scope& scope, const Kind& kind, std::vector<TradingLine>& lines) {
    if (!kind.customer) return;
    const bool zero_for_gifts = gifts_cost_nothing(scope);
    for (auto& line : lines) {
        const bool free = flag_field(line.data, "gift") || line.goods_price.units == 0;
        const std::int64_t base_cost = line.goods_id.empty() || (zero_for_gifts && free) ? 0 : goods_cost(scope, line.goods_id);
        // unit_scale and goods_cnt carry three decimals, as the divisors show. A base cost of 2500
        // with unit_scale 12000 gives cost_price 30000; at goods_cnt 2000 units, cost_amount is
        // 2500·12000·2000/10^6 = 60000.
        line.cost_price = money::Amount{scaled(static_cast<__int128>(base_cost) * line.unit_scale, 1000)};
        line.cost_amount = money::Amount{scaled(static_cast<__int128>(base_cost) * line.unit_scale * line.goods_cnt.units, 1'000'000)};
        line.data["cost_price"] = money::to_json(line.cost_price);
        line.data["cost_money"] = money::to_json(line.cost_amount);
    }
}

}  // namespace cloud::documents
