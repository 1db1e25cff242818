#pragma once
// The organisation of a company: the department tree and the roles its
// members hold.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"

namespace cloud::company {

const masterdata::RecordType& department_record();
const masterdata::RecordType& role_record();

// Refuses deleting a role while a member holds it, and a fixed role
// (`disabled`) always; a fixed role is never edited either.
std::string refuse_held_role(const Scope& scope, std::string_view id);

// A role holds role codes of the catalogue only: neither member-level codes
// nor the administrator mark can be handed out through a role.
Result<nlohmann::json> save_role(const Scope& scope, std::string_view id, const nlohmann::json& data);

}  // namespace cloud::company
