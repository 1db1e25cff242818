#pragma once
// The one write path of a trading document's settlement figures: a receipt,
// payment or charge-off that settles part of a document adds its share at
// save and takes it back at void. Settled = received or paid + discount +
// charged off; open = total − settled; state 0 none, 1 part, 9 all. A
// document may total below 0 (a sales order of returned goods): its settled
// amount is then negative too.
#include <cstdint>
#include <string>
#include <string_view>

#include "cloud/documents/listeners.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

struct SettlementShare {
    std::string settle_orders_id;   // the receipt, payment or charge-off
    std::int64_t settle_money = 0;  // tenths of a fen
    std::int64_t discount_money = 0;
    std::int64_t chargeoff_money = 0;
    bool reverse = false;  // the settlement document is being voided
};

// 0 when nothing is settled, 9 once nothing is open, else 1.
std::int64_t settle_state(const TradingOrder& order);
// Settled lies between 0 and the total, whichever sign the total has.
bool settled_within_total(const TradingOrder& order);

// Applies `share` to the document `orders_id` of `kind` inside the caller's
// transaction. Returns, purchase orders and purchase returns move 2 -> 3 once
// fully stocked and fully settled, and back to 2 when a void reopens them.
Outcome apply_settlement(const Scope& scope, const Listeners& listeners, std::string_view kind, std::string_view orders_id,
                         const SettlementShare& share);

}  // namespace cloud::documents
