#pragma once
// A sales order made from a reservation (another sales order) names it in
// `prepare_id`; the reservation's lines carry `sales_goods_cnt`, the
// quantity its live sales orders took, so the next one starts from the rest.
#include <string_view>

#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

// Refuses a `prepare_id` that names no live sales order of the company.
Outcome check_reservation(const Scope& scope, const TradingOrder& order);

// Counts again what the live sales orders made from `reservation_id` took
// of each of its lines: a taken line naming a reservation line in
// `src_line_id` counts there, others on the lines of the same goods,
// variant and unit in order, each up to its quantity, the rest on the last.
void count_taken(const Scope& scope, std::string_view reservation_id);

}  // namespace cloud::documents
