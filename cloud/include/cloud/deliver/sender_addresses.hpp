#pragma once
// A company's sender addresses. One in use by an express template cannot
// be deleted.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

// Paged or plain; `simple` lists the enabled ones only.
nlohmann::json list_addresses(const Scope& scope, const nlohmann::json& request);
Result<std::string> save_address(const Scope& scope, std::string_view id, const nlohmann::json& data);
Outcome delete_address(const Scope& scope, std::string_view id);
// The record {_id, contact, mobile, telephone, regions, regioncode, address, addressfull, state}.
std::optional<nlohmann::json> find_address(const Scope& scope, std::string_view id);

}  // namespace cloud::deliver
