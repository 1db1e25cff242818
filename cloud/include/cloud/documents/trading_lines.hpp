#pragma once
// Reading the lines of a trading document save: each goods line names goods
// of the company in one of its units and a known variant; figures are read
// exactly and the amount is recomputed under the company's layout.
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/documents/line_totals.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

// The lines as sent, without blank lines, client keys and cost figures.
Result<std::vector<TradingLine>> read_lines(const Scope& scope, const TotalRule& rule, const nlohmann::json& sent);

}  // namespace cloud::documents
