#pragma once
// Saving a trading document: create in state 0 with a number from the
// numbering service, or update under the edit rule. Every line and header
// figure is recomputed here; a sent figure that differs is refused.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/listeners.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

// The saved document's id.
Result<std::string> save_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view orders_id,
                               const nlohmann::json& data);

}  // namespace cloud::documents
