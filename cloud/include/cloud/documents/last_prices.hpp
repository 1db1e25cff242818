#pragma once
// The prices a goods last went at: `last_price` from the latest approved
// sales order line (of the customer `storeId` when sent), `last_bid_price`
// from the latest approved purchase order line; both per base unit, added to
// the goods records the pickers read.
#include <nlohmann/json.hpp>

#include "cloud/domain/scope.hpp"

namespace cloud::documents {

void add_last_prices(const Scope& scope, const nlohmann::json& request, nlohmann::json& records);

}  // namespace cloud::documents
