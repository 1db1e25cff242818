#pragma once
// A grouped row of sales sums as the reports answer it: money in fen,
// quantities in base units, net figures, cost, profit, margin and share.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sales_entities.hpp"

namespace cloud::reports {

// The sum `name` of a grouped row or totals; 0 when absent.
std::int64_t sum_of(const nlohmann::json& sums, const char* name);
// Tenths of a fen as fen on the wire.
nlohmann::json fen(std::int64_t units);

// Net sales amount (sales − returns) of a row or totals of `level`, in tenths of a fen.
std::int64_t net_amount(const nlohmann::json& sums, Level level);

// The figures of `sums`; its share is of `whole` (net, tenths of a fen).
// Cost, profit and margin only `with_cost`.
nlohmann::json figures(const nlohmann::json& sums, Level level, std::int64_t whole, bool with_cost);

// The entry's id and name fields of a row of the engine grouping `grouping`:
// `_id` is left out for a creator no longer a member.
nlohmann::json entry_fields(const nlohmann::json& row, std::string_view grouping);

// The name an entry ranks by among equal amounts.
std::string entry_name(const nlohmann::json& fields);

}  // namespace cloud::reports
