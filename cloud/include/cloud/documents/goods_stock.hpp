#pragma once
// What the goods pickers read of stock: `stock_num` (remaining less held, in
// base units, of the warehouse `warehouseId` when sent) with `showStock`, and
// `filterStockEmpty` leaving out goods with nothing in stock.
#include <nlohmann/json.hpp>

#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"

namespace cloud::documents {

void add_stock_num(const Scope& scope, const nlohmann::json& request, nlohmann::json& records);
void filter_stock_empty(const Scope& scope, const nlohmann::json& request, list::Query& query);

}  // namespace cloud::documents
