#pragma once
// Money moved between two fund accounts. Saving records it; approval books
// it through cloud records (out of one account, into the other, and the
// fee on whichever pays it); a void takes those back.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::settlement {

Result<std::string> save_transfer(const Scope& scope, const nlohmann::json& data);
Outcome approve_transfer(const Scope& scope, std::string_view id);
Outcome void_transfer(const Scope& scope, std::string_view id);
nlohmann::json list_transfers(const Scope& scope, const nlohmann::json& request);
Result<nlohmann::json> read_transfer(const Scope& scope, std::string_view id);

}  // namespace cloud::settlement
