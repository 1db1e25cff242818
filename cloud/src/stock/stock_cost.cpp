/*
 * Works out the stock position (remain, total amount and unit cost) that follows one movement
 * under the company's costing method. Moving average carries the amount through inflows and
 * outflows and derives the cost from it. Every other method values the new remain at the method's
 * own cost. Quantities and costs are scaled integers joined through value_of and unit_cost_of, and
 * all products are taken in __int128 before rounding.
 */
#include "cloud/stock/stock_cost.hpp"

#include "cloud/money/arithmetic.hpp"

namespace cloud::stock {
namespace {

constexpr std::int64_t per_unit = 1000;

// An empty quotient becomes 0, which covers a zero divisor.
std::int64_t scaled(__int128 numerator, __int128 divisor) { return money::rounded_quotient(numerator, divisor).value_or(0); }

// What R ending at or below 0 keeps: its C, with A = R·C.
Position at_cost(std::int64_t remain, std::int64_t cost) { return {remain, value_of(remain, cost), cost}; }

Position averaged(std::int64_t remain, std::int64_t amount, std::int64_t prior_cost) {
    if (remain <= 0) return at_cost(remain, prior_cost);
    return {remain, amount, unit_cost_of(amount, remain)};
}

Position moving_average(const Position& before, const Movement& movement) {
    const std::int64_t remain = before.remain + movement.quantity;
    // A movement with an explicit amount adds that amount as is, whatever its sign.
    if (movement.amount) return averaged(remain, before.amount + *movement.amount, before.cost);
    if (movement.quantity >= 0) {
        const std::int64_t price = movement.unit_cost.value_or(before.cost);
        if (before.remain > 0) return averaged(remain, before.amount + value_of(movement.quantity, price), before.cost);
        // An inflow into stock at or below 0 restarts the cost at the inflow price when it lifts
        // remain above 0. Otherwise the prior cost is kept.
        return remain > 0 ? at_cost(remain, price) : at_cost(remain, before.cost);
    }
    const std::int64_t out = -movement.quantity;
    if (out > before.remain) return at_cost(remain, before.cost);
    // Removing everything takes the whole amount, so no rounding remainder is left. For example,
    // with remain 3 and amount 100, taking 1 gives round(1·100/3) = 33, which leaves amount 67 for
    // remain 2.
    const std::int64_t taken = out == before.remain ? before.amount : scaled(static_cast<__int128>(out) * before.amount, before.remain);
    return averaged(remain, before.amount - taken, before.cost);
}

}  // namespace

// Example: remain 2500 at cost 400 gives 2500·400/1000 = 1000. unit_cost_of(1000, 2500) gives back
// 400.
std::int64_t value_of(std::int64_t remain, std::int64_t cost) { return scaled(static_cast<__int128>(remain) * cost, per_unit); }

std::int64_t unit_cost_of(std::int64_t amount, std::int64_t quantity) {
    return quantity == 0 ? 0 : scaled(static_cast<__int128>(amount) * per_unit, quantity);
}

Position move(const Position& before, const Movement& movement, CostMethod method, std::int64_t method_cost) {
    if (method == CostMethod::moving_average) return moving_average(before, movement);
    // The movement's amount and unit cost are ignored here. The caller supplies method_cost.
    return at_cost(before.remain + movement.quantity, method_cost);
}

}  // namespace cloud::stock
