/*
 * Keeps each party's arrears totals in the `parties` table in step with trading documents. A
 * listener registered on document changes works out what the document contributed before and after
 * the change and adds the difference. When the party itself changed, the old contribution is taken
 * from the old party and the new one is given to the new party.
 */
#include "cloud/settlement/party_figures.hpp"

#include "cloud/settlement/settle_types.hpp"

namespace cloud::settlement {
namespace {

// What one document adds to its party's figures.
struct PartyShare {
    std::int64_t arrears = 0;
    std::int64_t opened = 0;
    std::int64_t settled = 0;

    PartyShare operator-(const PartyShare& other) const {
        return {arrears - other.arrears, opened - other.opened, settled - other.settled};
    }
    bool operator==(const PartyShare&) const = default;
};

PartyShare share_of(const documents::Kind& kind, const documents::TradingOrder& order) {
    // Voided documents and those with state below 1 contribute nothing; the rest are signed by
    // `document_sign`, so opposite kinds subtract.
    if (order.voided || order.state < 1) return {};
    const std::int64_t sign = document_sign(kind.key);
    return {sign * order.unsettle_money(), sign * order.orders_total_money, sign * order.settlement.settle_money};
}

// Only customers keep what was opened and settled.
void add_to_party(const Scope& scope, std::string_view party_id, const PartyShare& share) {
    // Skips the write when there is no party or nothing changed.
    if (party_id.empty() || share == PartyShare{}) return;
    // `current_arrears` and `arrears_balance` move by the same amount.
    scope.db.run(
        "UPDATE parties SET current_arrears = current_arrears + ?, arrears_balance = arrears_balance + ?, total_opend = total_opend + "
        "CASE WHEN kind = 1 THEN ? ELSE 0 END, total_settled = total_settled + CASE WHEN kind = 1 THEN ? ELSE 0 END WHERE company_id = ? "
        "AND id = ?",
        share.arrears, share.arrears, share.opened, share.settled, scope.company_id, party_id);
}

}  // namespace

void listen_to_documents(documents::Listeners& listeners) {
    listeners.push_back(
        [](const Scope& scope, const documents::Kind& kind, const documents::TradingOrder* before, const documents::TradingOrder& order) {
            // A new document (no `before`) counts as having contributed nothing.
            const PartyShare was = before ? share_of(kind, *before) : PartyShare{};
            const PartyShare now = share_of(kind, order);
            if (before && before->party_id != order.party_id) {
                // Example: party A with arrears 300 before and party B with 200 now gives A −300
                // and B +200.
                add_to_party(scope, before->party_id, PartyShare{} - was);
                add_to_party(scope, order.party_id, now);
            } else {
                add_to_party(scope, order.party_id, now - was);
            }
            return done();
        });
}

}  // namespace cloud::settlement
