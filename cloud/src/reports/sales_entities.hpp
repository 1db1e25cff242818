#pragma once
// The sales documents the reports count, as list entities: by line where
// goods, their categories or brands are ranked, by document otherwise.
// Money is summed in tenths of a fen and quantities in thousandths of the
// base unit, from integer columns only.
#include <string_view>

#include "cloud/domain/scope.hpp"
#include "cloud/list/entity.hpp"
#include "cloud/list/query.hpp"
#include "report_input.hpp"

namespace cloud::reports {

enum class Level { lines, documents };

// Line sums: sales_amount, sales_count, refund_amount, refund_count,
// cost_amount (net). Document sums: orders_amount, orders_count,
// orders_discount, orders_fee, orders_goods and refund_* alike, net_count
// and cost_amount (net). Groupings by the names of `grouping_name`.
const list::Entity& sales_entity(Level level);
// Sales orders alone, summed as orders_amount: the trend and home figures.
const list::Entity& sales_orders_entity();
// Receipts or payments, summed as actual_amount.
const list::Entity& settle_entity();

// The grouping name of the engine: "goods", "category", "brand", "store",
// "member", "date"; "whole" makes one group of every row.
std::string_view grouping_name(Subject subject);
std::string_view grouping_name(Grouping grouping);
inline constexpr std::string_view whole = "whole";

enum class Counted { orders_and_returns, sales_orders };
// Documents that count: approved, not voided, within the query's period;
// without "sales-report-all" only the caller's own (as salesman, else as creator).
void where_counted(list::Query& query, const Scope& scope, Counted counted = Counted::orders_and_returns);
// The documents or lines of one ranked entry.
void where_target(list::Query& query, Subject subject, const std::string& target_id);

}  // namespace cloud::reports
