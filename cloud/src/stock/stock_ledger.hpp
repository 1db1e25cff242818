#pragma once
// Stock records per (warehouse, goods, variant) and their flow: every
// movement writes one flow row with its deltas and the values before and
// after, so a record always equals the sum of its flow.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/stock/stock_cost.hpp"

namespace cloud::stock {

struct Place {
    std::string warehouse_id{};
    std::string goods_id{};
    std::string variant_id{};
};

struct Booking {
    std::string orders_id{};
    std::string line_id{};
    int opt_type = 0;
};

struct Valuation {
    CostMethod method = CostMethod::moving_average;
    std::int64_t method_cost = 0;  // C under methods 2 and 3
};

// What refuses a movement leaving R below 0: the setting, or traced goods.
struct StockRule {
    bool refuse_negative = false;
    std::string label{};  // "【商品 规格】在【仓库】"
};

// Books `movement` on the record of `place` (created at 0 when missing);
// answers the amount it moved.
Result<std::int64_t> book(const Scope& scope, const Place& place, const Booking& booking, const Movement& movement,
                          const Valuation& valuation, const StockRule& rule);

// Sets the record to R and C (a correction of the stock screens).
std::int64_t book_to(const Scope& scope, const Place& place, const Booking& booking, const Position& target);

// Undoes the flow rows of `orders_id`, newest first: a row that is still
// its record's latest movement restores the values before it exactly;
// another takes the opposite movement at its amount under `rule_of`.
Outcome unbook(const Scope& scope, std::string_view orders_id, const std::function<Valuation(const Place&)>& valuation_of,
               const std::function<StockRule(const Place&)>& rule_of);

Position position_of(const Scope& scope, const Place& place);

// The goods' company-wide cost A/R, written to its record; kept when R ≤ 0.
void refresh_goods_cost(const Scope& scope, std::string_view goods_id);

}  // namespace cloud::stock
