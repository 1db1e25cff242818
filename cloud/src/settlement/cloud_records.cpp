/*
 * Writes and voids the preset settlement records that other features generate to move money in a
 * fund account. `write_cloud_record` numbers a `dailyIncpay` record, stores it approved and
 * applies its in or out amount to the account's running totals through `move_account`.
 * `void_cloud_records` reverses every live preset record tied to one source id and then marks them
 * voided, which returns the account totals to where they were.
 */
#include "cloud/settlement/cloud_records.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/settlement/settle_record.hpp"
#include "cloud/settlement/settle_types.hpp"

namespace cloud::settlement {

Result<std::string> write_cloud_record(const Scope& scope, const CloudRecord& made) {
    const auto* type = find_settle_type(made.settle_type);
    const auto issued = numbering::assign_number(scope.db, scope.company_id, "dailyIncpay", "", scope.now_ms);
    // A numbering error refuses before anything is written.
    if (!issued.error.empty()) return Refusal{"INVALID_PARAM", issued.error};
    SettleRecord record;
    record.id = crypto::new_id();
    record.kind = "dailyIncpay";
    record.orders_no = issued.number;
    // An `orders_date` of zero means none was given, so the current time is used.
    record.orders_date = made.orders_date ? made.orders_date : scope.now_ms;
    record.settle_type = made.settle_type;
    record.state = 1;
    record.preset = true;
    record.source_id = made.source_id;
    record.account_id = made.account.code;
    record.account_name = made.account.name;
    // The settle type's `account_sign` sets the direction: a positive product goes to `account_in`
    // and a negative one to `account_out` as its magnitude. Example: sign −1 and amount 500 give
    // `account_out` 500 and `account_in` 0.
    const std::int64_t net = type->account_sign * made.amount;
    record.account_in = net > 0 ? net : 0;
    record.account_out = net < 0 ? -net : 0;
    record.actual_money = made.amount;
    record.remark = made.remark;
    record.create_uid = scope.user_id;
    if (scope.membership) {
        record.create_mid = scope.membership->member_id;
        record.create_uname = scope.membership->name;
        record.approved_name = scope.membership->name;
    }
    record.create_time = record.update_time = scope.now_ms;
    insert_record(scope.db, scope.company_id, record);
    // The account is moved by its code, the same value `void_cloud_records` later reads back from
    // `account_id`.
    move_account(scope, record.account_id, record.account_in, record.account_out);
    return record.id;
}

void void_cloud_records(const Scope& scope, std::string_view source_id) {
    auto row = scope.db.query(
        "SELECT account_id, account_in, account_out FROM settle_orders WHERE company_id = ? AND source_id = ? AND preset = 1 AND voided = "
        "0",
        scope.company_id, source_id);
    while (row.next()) move_account(scope, row.text(0), -row.integer(1), -row.integer(2));
    // Already voided rows also match but only get `update_time` refreshed, since the loop above
    // skipped their amounts.
    scope.db.run("UPDATE settle_orders SET voided = 1, update_time = ? WHERE company_id = ? AND source_id = ? AND preset = 1", scope.now_ms,
                 scope.company_id, source_id);
}

}  // namespace cloud::settlement
