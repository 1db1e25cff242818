#pragma once
// A party's arrears figures follow its approved live trading documents:
// arrears = Σ σ·open (σ +1 for orders, −1 for returns); for customers also
// opened = Σ σ·total and settled = Σ σ·settled money.
#include <string_view>

#include "cloud/documents/listeners.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::settlement {

// The SET list of an UPDATE of `parties` that recomputes the figures of
// every row it touches; the data reset runs it too.
inline constexpr std::string_view party_figures_set =
    "(current_arrears, arrears_balance, total_opend, total_settled) = (SELECT ifnull(sum(s.sign * s.open), 0), "
    "ifnull(sum(s.sign * s.open), 0), CASE WHEN parties.kind = 1 THEN ifnull(sum(s.sign * s.total), 0) ELSE 0 END, CASE WHEN "
    "parties.kind = 1 THEN ifnull(sum(s.sign * s.settled), 0) ELSE 0 END FROM (SELECT CASE WHEN o.kind IN ('sales', 'purchase') THEN 1 "
    "ELSE -1 END AS sign, o.orders_total_money AS total, o.settle_money AS settled, o.orders_total_money - o.settle_money - "
    "o.settle_discount_money - o.settle_chargeoff_money AS open FROM trading_orders o WHERE o.company_id = parties.company_id AND "
    "o.party_id = parties.id AND o.voided = 0 AND o.state >= 1) s)";

void refresh_party(const Scope& scope, std::string_view party_id);

// Refreshes the party of every trading document that changes, and the
// party a document moved away from.
void listen_to_documents(documents::Listeners& listeners);

}  // namespace cloud::settlement
