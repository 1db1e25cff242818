#pragma once
// The members of a company as the administrator keeps them: their records,
// what an administrator may grant them, and who may never be removed.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::company {

const masterdata::RecordType& member_record();

// The member list: pickers (`simple`) get {_id, name}; the member screen
// gets every field with department and role names read from the current
// records. `deptIds` takes the members of those departments and of every
// department below them.
nlohmann::json list_members(const Scope& scope, const nlohmann::json& request);

// Saves the member's own fields; account fields, names copied back and
// read-only fields are ignored. Role ids, member codes and departments must
// be this company's; `role` follows the administrator mark.
Result<nlohmann::json> save_member(const Scope& scope, std::string_view id, const nlohmann::json& data);

// Never the creator, never the caller.
Outcome delete_members(const Scope& scope, const std::vector<std::string>& ids);

// Refuses deleting a department that members belong to.
void add_organisation_usage(masterdata::Usage& usage);

}  // namespace cloud::company
