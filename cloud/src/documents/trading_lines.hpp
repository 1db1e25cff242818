#pragma once
// Placing the lines of a trading document save: each goods line names goods
// of the company in one of its units and a known variant, and its amount is
// the company layout's within one rounding step.
#include <vector>

#include "cloud/documents/line_totals.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "trading_input.hpp"
#include "cloud/documents/trading_record.hpp"

namespace cloud::documents {

Result<std::vector<TradingLine>> place_lines(const Scope& scope, const TotalRule& rule, const std::vector<LineInput>& lines);

}  // namespace cloud::documents
