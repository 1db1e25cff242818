#pragma once
// The company profile: name, contact, address, industry, logo and the
// administrator's name shown in the header and on printed documents.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::company {

// {_id, name, contact, telephone, address, trade, logoUrl, admin_name, create_time}
Result<nlohmann::json> read_profile(const Scope& scope);

// The seven fields, checked: a logo is empty or a stored file of this
// company.
Outcome save_profile(const Scope& scope, const nlohmann::json& data);

}  // namespace cloud::company
