#pragma once
// The value of a stock record through its movements: remain R (thousandths
// of a base unit), amount A (tenths of a fen) and unit cost C (tenths of a
// fen per base unit), under the company's cost method.
#include <cstdint>
#include <optional>

namespace cloud::stock {

enum class CostMethod { moving_average = 1, last_purchase = 2, fixed = 3 };

struct Position {
    std::int64_t remain = 0;
    std::int64_t amount = 0;
    std::int64_t cost = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Movement {
    std::int64_t quantity = 0;  // signed, thousandths of a base unit
    // An inflow's unit cost; none: at the record's C (returns, overages).
    std::optional<std::int64_t> unit_cost{};
    // The movement's value when it is fixed (the opposite of an earlier
    // one); A moves by exactly this while R stays above 0.
    std::optional<std::int64_t> amount{};
};

// `method_cost` is C under the last purchase and fixed methods.
Position move(const Position& before, const Movement& movement, CostMethod method, std::int64_t method_cost);

// A of R units at unit cost C.
std::int64_t value_of(std::int64_t remain, std::int64_t cost);
// Unit cost of an amount over a quantity; 0 for no quantity.
std::int64_t unit_cost_of(std::int64_t amount, std::int64_t quantity);

}  // namespace cloud::stock
