/*
 * Turns a settlement record's items into shares written through documents::apply_settlement:
 * forward when one item is booked, reversed when the whole record is taken back. book_item stores
 * the state the writer returns on the item. unbook_record reverses every item and then undoes the
 * account movement for a record that made one.
 */
#include "settle_books.hpp"

#include "cloud/documents/settlement.hpp"
#include "cloud/settlement/fund_accounts.hpp"

namespace cloud::settlement {
namespace {

// A charge-off share carries only the charged-off amount. Any other kind carries the settled money
// net of its discount plus the discount itself; for example, settle 1000 with discount 30 gives
// 970 and 30.
documents::SettlementShare share_of(const SettleRecord& record, const SettleItem& item, bool reverse) {
    documents::SettlementShare share{record.id};
    if (record.kind == "chargeoff") {
        share.chargeoff_money = item.chargeoff_money;
    } else {
        share.settle_money = item.settle_money - item.discount_money;
        share.discount_money = item.discount_money;
    }
    share.reverse = reverse;
    return share;
}

}  // namespace

bool books_account(const SettleRecord& record) { return !record.account_id.empty() && record.state >= 1; }

Outcome book_item(const Scope& scope, const documents::Listeners& listeners, const SettleRecord& record, SettleItem& item) {
    auto applied = documents::apply_settlement(scope, listeners, item.orders_type, item.orders_id, share_of(record, item, false));
    if (!applied) return applied.refusal();
    item.settle_state = *applied;
    return done();
}

Outcome unbook_record(const Scope& scope, const documents::Listeners& listeners, const SettleRecord& record) {
    for (const auto& item : record.items) {
        auto taken = documents::apply_settlement(scope, listeners, item.orders_type, item.orders_id, share_of(record, item, true));
        // The first refused reversal stops the walk, and the account is then left untouched.
        if (!taken) return taken.refusal();
    }
    // Negated amounts undo the earlier movement; a record that fails books_account never moved its
    // account, so nothing is undone.
    if (books_account(record)) move_account(scope, record.account_id, -record.account_in, -record.account_out);
    return done();
}

}  // namespace cloud::settlement
