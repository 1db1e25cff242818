#include "cloud/documents/listeners.hpp"

namespace cloud::documents {

Outcome tell_listeners(const Scope& scope, const Listeners& listeners, const Kind& kind, const TradingOrder& order,
                       std::string_view former_party_id) {
    for (const auto& listener : listeners) {
        if (auto heard = listener(scope, kind, order, former_party_id); !heard) return heard;
    }
    return done();
}

}  // namespace cloud::documents
