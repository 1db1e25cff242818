#pragma once
// What a sold line cost. Sales and sales-return lines record it at every
// save, from the goods' company-wide unit cost; under the sales setting
// `enableGiftZeroCost` gifts and lines at price 0 cost nothing.
#include <cstdint>
#include <vector>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

// Sets `cost_price` (per line unit) and `cost_money` in each line's data;
// purchase kinds record none.
void record_line_costs(const Scope& scope, const Kind& kind, std::vector<TradingLine>& lines);

}  // namespace cloud::documents
