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
    "current_arrears = (SELECT ifnull(sum(CASE WHEN o.kind IN ('sales', 'purchase') THEN 1 ELSE -1 END * (o.orders_total_money - "
    "o.settle_money - o.settle_discount_money - o.settle_chargeoff_money)), 0) FROM trading_orders o WHERE o.company_id = "
    "parties.company_id AND o.party_id = parties.id AND o.voided = 0 AND o.state >= 1), "
    "arrears_balance = (SELECT ifnull(sum(CASE WHEN o.kind IN ('sales', 'purchase') THEN 1 ELSE -1 END * (o.orders_total_money - "
    "o.settle_money - o.settle_discount_money - o.settle_chargeoff_money)), 0) FROM trading_orders o WHERE o.company_id = "
    "parties.company_id AND o.party_id = parties.id AND o.voided = 0 AND o.state >= 1), "
    "total_opend = CASE WHEN parties.kind = 1 THEN (SELECT ifnull(sum(CASE WHEN o.kind = 'sales' THEN 1 ELSE -1 END * "
    "o.orders_total_money), 0) FROM trading_orders o WHERE o.company_id = parties.company_id AND o.party_id = parties.id AND "
    "o.voided = 0 AND o.state >= 1) ELSE 0 END, "
    "total_settled = CASE WHEN parties.kind = 1 THEN (SELECT ifnull(sum(CASE WHEN o.kind = 'sales' THEN 1 ELSE -1 END * "
    "o.settle_money), 0) FROM trading_orders o WHERE o.company_id = parties.company_id AND o.party_id = parties.id AND "
    "o.voided = 0 AND o.state >= 1) ELSE 0 END";

void refresh_party(const Scope& scope, std::string_view party_id);

// Refreshes the party of every trading document that changes.
void listen_to_documents(documents::Listeners& listeners);

}  // namespace cloud::settlement
