#pragma once
// The company's cost method and the unit cost it gives a record now.
#include "cloud/domain/scope.hpp"
#include "stock_ledger.hpp"

namespace cloud::stock {

CostMethod cost_method(const Scope& scope);

// Under the last purchase method the latest purchase stock-in still
// standing, before it and under the fixed method the goods' 进货价.
Valuation valuation_at(const Scope& scope, const Place& place);

}  // namespace cloud::stock
