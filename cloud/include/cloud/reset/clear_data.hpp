#pragma once
// Erasing chosen kinds of a company's business data, all in the caller's
// transaction: refused as a whole when what stays would refer to what goes.
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/company/reset_registry.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::reset {

// `clears`: a non-empty list of kinds. The creator's and the caller's
// memberships always stay. `tables` is the registry's, or a test's.
Outcome clear_data(const Scope& scope, const nlohmann::json& clears,
                   const std::vector<company::ResetTable>& tables = company::reset_tables());

}  // namespace cloud::reset
