/*
 * Adds the last approved sales price to each goods record, for the request's store when `storeId`
 * is set. When the company's price view has bid prices on, it also adds the last approved purchase
 * price from any party. Each price is read from the newest non-voided order of that kind.
 */
#include "cloud/documents/last_prices.hpp"

#include <string>

#include "cloud/goods/goods_save.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// The unit price of the latest approved line, per base unit; null when none.
json last_price(const Scope& scope, std::string_view kind, std::string_view goods_id, std::string_view party_id) {
    auto row = scope.db.query(
        "SELECT l.goods_price, l.unit_scale FROM trading_lines l JOIN trading_orders o ON o.id = l.orders_id "
        "WHERE l.company_id = ? AND l.goods_id = ? AND o.kind = ? AND o.voided = 0 AND o.state >= 1 AND (? = '' OR o.party_id = ?) "
        "ORDER BY o.orders_date DESC, o.create_time DESC, l.position LIMIT 1",
        scope.company_id, goods_id, kind, party_id, party_id);
    // A non-positive unit_scale would divide by zero, so such a line gives no price.
    if (!row.next() || row.integer(1) <= 0) return nullptr;
    // The price per line unit is multiplied by 1000 and divided by unit_scale: goods_price 12000
    // with unit_scale 12000 gives 1000 per base unit. The 128-bit product keeps the multiplication
    // from overflowing.
    const auto per_base = money::rounded_quotient(static_cast<__int128>(row.integer(0)) * 1000, row.integer(1));
    return per_base ? money::to_json(money::Amount{*per_base}) : json(nullptr);
}

}  // namespace

void add_last_prices(const Scope& scope, const json& request, json& records) {
    const std::string store_id = text_field(request, "storeId");
    const bool bid_prices = goods::price_view(scope).bid_price;
    for (auto& record : records) {
        const std::string goods_id = record.value("_id", "");
        record["last_price"] = last_price(scope, "sales", goods_id, store_id);
        if (bid_prices) record["last_bid_price"] = last_price(scope, "purchase", goods_id, "");
    }
}

}  // namespace cloud::documents
