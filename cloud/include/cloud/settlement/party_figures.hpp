#pragma once
// A party's arrears figures follow its approved live trading documents:
// arrears = Σ σ·open (σ +1 for orders, −1 for returns); for customers also
// opened = Σ σ·total and settled = Σ σ·settled money. They are kept by
// deltas as each document changes; the recount below serves the data reset
// and is what the kept figures are checked against.
#include <string>
#include <string_view>

#include "cloud/documents/listeners.hpp"

namespace cloud::settlement {

inline constexpr std::string_view party_figures_columns = "(current_arrears, arrears_balance, total_opend, total_settled)";

// The four figures of the `parties` row at hand recounted from its
// documents, as a row value.
inline constexpr std::string_view party_figures_recount =
    "(SELECT ifnull(sum(s.sign * s.open), 0), ifnull(sum(s.sign * s.open), 0), CASE WHEN parties.kind = 1 THEN ifnull(sum(s.sign * "
    "s.total), 0) ELSE 0 END, CASE WHEN parties.kind = 1 THEN ifnull(sum(s.sign * s.settled), 0) ELSE 0 END FROM (SELECT CASE WHEN "
    "o.kind IN ('sales', 'purchase') THEN 1 ELSE -1 END AS sign, o.orders_total_money AS total, o.settle_money AS settled, "
    "o.orders_total_money - o.settle_money - o.settle_discount_money - o.settle_chargeoff_money AS open FROM trading_orders o WHERE "
    "o.company_id = parties.company_id AND o.party_id = parties.id AND o.voided = 0 AND o.state >= 1) s)";

// The SET list of an UPDATE of `parties` that recounts every row it touches.
inline const std::string party_figures_set = std::string{party_figures_columns} + " = " + std::string{party_figures_recount};

// Moves the figures of a document's party, and of the party it left, by
// the difference its change made.
void listen_to_documents(documents::Listeners& listeners);

}  // namespace cloud::settlement
