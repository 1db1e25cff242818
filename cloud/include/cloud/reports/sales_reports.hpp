#pragma once
// The sales reports: sales orders net of sales returns over a period,
// ranked by customer, goods, category, brand or member, one entry's summary
// and its rows, and the sales of each day. Figures in fen and base units;
// cost, profit and margin only for those who may see cost prices.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::reports {

// The permission every ranked report needs beside the code of its `type`.
inline constexpr char report_code[] = "sales-report";

// Without `targetId` the ranked entries {data, total}; with one {data: [summary]},
// an empty list when nothing counts.
Result<nlohmann::json> sales_stats(const Scope& scope, const nlohmann::json& request);
// The rows of `targetId` grouped by `groupBy`, ranked: {data, total}.
Result<nlohmann::json> sales_stats_detail(const Scope& scope, const nlohmann::json& request);
// [{date, orders_total_amount, orders_total_count}] of the sales orders of each day that has any.
Result<nlohmann::json> sales_by_date(const Scope& scope, const nlohmann::json& request);

}  // namespace cloud::reports
