#pragma once
// Saving and deleting customers and suppliers. Account figures, tags,
// creator and times are never taken from a request.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/usage.hpp"
#include "cloud/parties/party_kind.hpp"

namespace cloud::parties {

// Creates the party when `id` is empty, else changes it; answers its id.
Result<std::string> save_party(const Scope& scope, Kind kind, std::string_view id, const nlohmann::json& data);

// Deletes every party of `ids` with its links (all or none), refused while
// a check registered on the kind's usage entry refuses.
Outcome delete_parties(const Scope& scope, Kind kind, const std::vector<std::string>& ids, const masterdata::Usage& usage);

// Refuses a party that is missing, or that the member may not change.
Outcome check_changeable(const Scope& scope, Kind kind, std::string_view id);

// The id of the party of `code`; empty when there is none.
std::string party_with_code(const Scope& scope, Kind kind, std::string_view code);

}  // namespace cloud::parties
