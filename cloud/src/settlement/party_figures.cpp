#include "cloud/settlement/party_figures.hpp"

#include <string>

namespace cloud::settlement {

void refresh_party(const Scope& scope, std::string_view party_id) {
    if (party_id.empty()) return;
    scope.db.run("UPDATE parties SET " + std::string{party_figures_set} + " WHERE company_id = ? AND id = ?", scope.company_id, party_id);
}

void listen_to_documents(documents::Listeners& listeners) {
    listeners.push_back(
        [](const Scope& scope, const documents::Kind&, const documents::TradingOrder& order, std::string_view former_party_id) {
            refresh_party(scope, order.party_id);
            refresh_party(scope, former_party_id);
            return done();
        });
}

}  // namespace cloud::settlement
