// Approving, voiding and applying advances of settlement records.
#include <algorithm>

#include "settle_access.hpp"
#include "settle_books.hpp"
#include "cloud/settlement/fund_accounts.hpp"
#include "cloud/settlement/settle_orders.hpp"
#include "cloud/settlement/settle_types.hpp"

namespace cloud::settlement {
namespace {

// The live record of `kind` the caller may read.
Result<SettleRecord> visible_record(const Scope& scope, std::string_view kind, std::string_view id) {
    auto record = load_record(scope.db, scope.company_id, id);
    // A record of another kind, or one the caller's membership does not see, gets the same refusal
    // as an absent one, so a caller cannot tell which it was.
    if (!record || record->kind != kind || !sees(*scope.membership, record->create_uid, record->create_mid)) return missing();
    // Voided is checked only after visibility, so only records the caller may read report that
    // they are voided.
    if (record->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    return std::move(*record);
}

// The party's open documents of `orders_type`, oldest first, each taking
// what `rest` still covers; `rest` keeps what is left. The settle state
// term lets the planner read the open documents alone.
std::vector<SettleItem> applications(const Scope& scope, const std::string& party_id, std::string_view orders_type, std::int64_t& rest) {
    std::vector<SettleItem> planned;
    auto open = scope.db.query(
        "SELECT id, orders_no, orders_date, goods_total_count, orders_total_money, orders_total_money - settle_money - "
        "settle_discount_money - settle_chargeoff_money AS open FROM trading_orders WHERE company_id = ? AND party_id = ? AND kind = ? "
        "AND voided = 0 AND state >= 1 AND settle_state <> 9 AND orders_total_money - settle_money - settle_discount_money - "
        "settle_chargeoff_money > 0 "
        "ORDER BY orders_date, create_time, id",
        scope.company_id, party_id, orders_type);
    // The loop stops once `rest` reaches zero or the open documents run out, so `rest` can stay
    // positive when they cover less than it.
    while (rest > 0 && open.next()) {
        SettleItem item;
        item.orders_id = open.text(0);
        item.orders_type = std::string{orders_type};
        item.orders_no = open.text(1);
        item.orders_date = open.integer(2);
        item.orders_goods_cnt = open.integer(3);
        item.orders_total_money = open.integer(4);
        item.unsettle_money = open.integer(5);
        // For example, with rest 500 and open amounts 300 then 400, the first document takes 300
        // (rest 200) and the second takes 200 (rest 0), and no third is read.
        item.settle_money = std::min(rest, item.unsettle_money);
        item.applied_time = scope.now_ms;
        rest -= item.settle_money;
        planned.push_back(std::move(item));
    }
    return planned;
}

}  // namespace

Outcome approve_record(const Scope& scope, std::string_view kind, std::string_view id) {
    auto record = visible_record(scope, kind, id);
    if (!record) return record.refusal();
    const auto& member = *scope.membership;
    // may_approve answers an Outcome, so its refusal is returned as it stands and nothing is
    // written.
    if (auto allowed = may_approve(member, kind, record->create_uid, record->create_mid, record->state); !allowed) return allowed;
    record->state = 1;
    record->approved_name = member.name;
    record->update_time = scope.now_ms;
    // Passes the full item count, whereas charge_off_advance passes the count taken before it
    // appends new items.
    write_record_state(scope.db, scope.company_id, *record, record->items.size());
    // Onto the account even if it was disabled since saving: the money moved then.
    if (books_account(*record)) move_account(scope, record->account_id, record->account_in, record->account_out);
    return done();
}

Outcome void_record(const Scope& scope, const documents::Listeners& listeners, std::string_view kind, std::string_view id) {
    auto record = visible_record(scope, kind, id);
    if (!record) return record.refusal();
    if (record->preset) return Refusal{"INVALID_STATE", "系统生成的单据不能作废"};
    if (auto allowed = may_void(*scope.membership, kind, record->create_uid, record->create_mid, record->state); !allowed) return allowed;
    // Unbooking comes before the voided flag; if it is refused, the record is neither flagged nor
    // rewritten.
    if (auto taken = unbook_record(scope, listeners, *record); !taken) return taken;
    record->voided = true;
    record->update_time = scope.now_ms;
    write_record_state(scope.db, scope.company_id, *record, record->items.size());
    return done();
}

Outcome charge_off_advance(const Scope& scope, const documents::Listeners& listeners, std::string_view kind, std::string_view id) {
    auto record = visible_record(scope, kind, id);
    if (!record) return record.refusal();
    const auto* type = find_settle_type(record->settle_type);
    if (!type || !type->advance) return invalid("只有预收预付款可以核销：" + record->orders_no);
    // Only an approved record (state 1) that has not been fully charged off can apply more.
    if (record->state != 1 || record->chargeoff_end) return Refusal{"INVALID_STATE", "单据状态已变更，请刷新后重试"};
    // What is still unapplied, e.g. actual 1000 with 400 already charged off leaves 600 to spread
    // over open documents.
    std::int64_t rest = record->actual_money - record->chargeoff_money;
    // Taken before the loop appends the planned items to `record->items`.
    const std::size_t stored_items = record->items.size();
    auto planned = applications(scope, record->biz_id, type->orders_type, rest);
    // With no open documents the call is refused and the record is left as it was.
    if (planned.empty()) return invalid("没有可核销的订单");
    for (auto& item : planned) {
        // Each item is booked before its money is added to the record's charged-off total.
        if (auto booked = book_item(scope, listeners, *record, item); !booked) return booked;
        record->chargeoff_money += item.settle_money;
        record->items.push_back(std::move(item));
    }
    // The record counts as fully charged off only when the planned items used up all of `rest`;
    // any leftover stays open for a later call.
    record->chargeoff_end = rest == 0;
    record->update_time = scope.now_ms;
    write_record_state(scope.db, scope.company_id, *record, stored_items);
    return done();
}

}  // namespace cloud::settlement
