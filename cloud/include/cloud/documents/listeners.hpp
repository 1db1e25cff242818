#pragma once
// What other areas hear of a trading document. After every change written
// to one (save, approval, delivery, completion and their undo, stock in and
// out, void, settled figures) each listener runs in the same transaction and
// sees the document as written. Settlement and reports register here at
// start, so documents include neither; a listener's refusal rolls the whole
// action back. Each also sees the document as it stood before the change
// (none for a new one), so figures kept for it move by the difference.
#include <functional>
#include <string_view>
#include <vector>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

using Listener = std::function<Outcome(const Scope& scope, const Kind& kind, const TradingOrder* before, const TradingOrder& order)>;
using Listeners = std::vector<Listener>;

// Runs the listeners in the order they registered; the first refusal ends it.
Outcome tell_listeners(const Scope& scope, const Listeners& listeners, const Kind& kind, const TradingOrder* before,
                       const TradingOrder& order);

}  // namespace cloud::documents
