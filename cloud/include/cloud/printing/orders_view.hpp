#pragma once
// What a printed document shows: the document as its reader may read it,
// the company, the party and the kind's saved layout.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::printing {

// {company, bizInfo, orders, themeSet}. `ordersId` names the document by id,
// else by its number; the template id changes nothing.
Result<nlohmann::json> orders_view(const Scope& scope, const documents::Kind& kind, const nlohmann::json& request);

// The same for a receipt or payment (`kind` "receipt" or "payment"): the
// party as the caller may read it, else the name the record keeps; these
// records have no layout.
Result<nlohmann::json> settle_view(const Scope& scope, std::string_view kind, const nlohmann::json& request);

}  // namespace cloud::printing
