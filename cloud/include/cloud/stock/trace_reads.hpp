#pragma once
// Reads of the batch and serial ledgers. A usable batch past its expiry
// date is answered in state 2.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::stock {

nlohmann::json list_batches(const Scope& scope, const nlohmann::json& request);
Result<nlohmann::json> batch_detail(const Scope& scope, std::string_view id);
// The batch of exactly `keyword` for the goods variant in the warehouse; null when none.
nlohmann::json query_batch(const Scope& scope, const nlohmann::json& request);

// "listBatchWarn": usable batches with stock in the caller's warehouses
// that expired or expire within `days`, or within the goods' `bn_warning`
// without it; each with `expired` and `residue_days` (whole days, up).
nlohmann::json list_expiring_batches(const Scope& scope, const nlohmann::json& request);

nlohmann::json list_serials(const Scope& scope, const nlohmann::json& request);
Result<nlohmann::json> serial_detail(const Scope& scope, std::string_view id);
nlohmann::json query_serial(const Scope& scope, const nlohmann::json& request);

}  // namespace cloud::stock
