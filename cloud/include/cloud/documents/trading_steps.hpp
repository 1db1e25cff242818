#pragma once
// The steps of a trading document's life, each checked for state,
// permission and creator: approve 0 -> 1, deliver 2 -> 3 (sales orders),
// complete 3/4 -> 9, undo of completion and delivery, void, and the sales
// order's partial updates. The stock step and its undo are in trading_stock.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/listeners.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

Outcome approve_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id);
Outcome deliver_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id);
Outcome complete_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id);
Outcome cancel_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id);
Outcome void_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id);
// `updates`: [{type "deliver", deliverType, deliverDate, bizInfo} | {type "remark" | "createRemark", remark}].
Outcome update_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id, const nlohmann::json& updates);

}  // namespace cloud::documents
