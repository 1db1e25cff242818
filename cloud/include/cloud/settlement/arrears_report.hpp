#pragma once
// The arrears of each customer or supplier over a period: owed at its
// start, added, paid and discounted within it, and still open at its end.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::settlement {

// `type` "store" for customers, "supplier" for suppliers; {data, total, totals}.
Result<nlohmann::json> arrears_report(const Scope& scope, int party_kind, const nlohmann::json& request);

}  // namespace cloud::settlement
