#pragma once
// Lists and reads of customers and suppliers through the list engine. Tag,
// group and area names come from the current records, so a rename shows
// everywhere at once.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"
#include "cloud/parties/party_kind.hpp"

namespace cloud::parties {

// The list query of `request` (keyword, state, ids and, for customers,
// tagId and cateId with its sub-groups), within what the member may see.
list::Query party_query(const Scope& scope, Kind kind, const nlohmann::json& request);

// The list answer; `hasAccount` adds each party's `account`.
nlohmann::json list_parties(const Scope& scope, Kind kind, const nlohmann::json& request);

// One party with its account, or "客户不存在" / "供应商不存在".
Result<nlohmann::json> get_party(const Scope& scope, Kind kind, std::string_view id);

// The name of a supplier of the scope's company, for records that name one.
std::optional<std::string> supplier_name(const Scope& scope, std::string_view id);

}  // namespace cloud::parties
