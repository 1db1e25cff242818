/*
 * Calls each listener in order and stops at the first refusal, returning it; later listeners don't
 * run, and an empty list succeeds.
 */
#include "cloud/documents/listeners.hpp"

namespace cloud::documents {

Outcome tell_listeners(const Scope& scope, const Listeners& listeners, const Kind& kind, const TradingOrder* before,
                       const TradingOrder& order) {
    for (const auto& listener : listeners) {
        if (auto heard = listener(scope, kind, before, order); !heard) return heard;
    }
    return done();
}

}  // namespace cloud::documents
