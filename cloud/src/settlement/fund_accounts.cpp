/*
 * Lists, reads, creates, edits, deletes and rebalances a company's fund accounts. An account's
 * balance is `opening_balance` plus `receipts` minus `payments`. `move_account` adjusts receipts
 * and payments, while `modify_balance` changes a balance only by writing a preset record through
 * `write_cloud_record`. Members holding neither `account-query` nor `account-create` see only
 * code, name and state through a narrower record type, and money figures are shown only to
 * `account-query` holders. Deletion is guarded by `account_in_use`.
 */
#include "cloud/settlement/fund_accounts.hpp"

#include "settle_access.hpp"
#include "cloud/codes/code_counter.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/records.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/settlement/cloud_records.hpp"

namespace cloud::settlement {
namespace {

using masterdata::Field;
using nlohmann::json;

// Column aliases from the select of `accounts`, which `shape_row` either erases or converts.
constexpr std::string_view balance_figures[] = {"begin_balance", "receipt_amount", "payment_amount", "balance"};

// `code` is fixed and filled by `next_code` on create. The opening balance is not a field here;
// `save_account` writes it separately.
const masterdata::RecordType accounts{
    .entity = {.table = "fund_accounts",
               .columns = "id AS _id, code, name, accno, accbank, accname, preset, state, sort, remark, create_time, "
                          "opening_balance AS begin_balance, receipts AS receipt_amount, payments AS payment_amount, "
                          "opening_balance + receipts - payments AS balance",
               .keyword_columns = {"name", "code", "accno"},
               .state_column = "state",
               .sort_columns = {{"code", "code"}, {"sort", "sort"}},
               .default_order = "sort ASC, code ASC"},
    .fields = {{.name = "code", .column = "code", .label = "账户编码", .fixed = true},
               masterdata::name_field("账户名称", "请输入账户名称", 32),
               {.name = "accno", .column = "accno", .label = "账号", .max_length = 32},
               {.name = "accbank", .column = "accbank", .label = "开户银行", .max_length = 32},
               {.name = "accname", .column = "accname", .label = "开户人", .max_length = 32},
               masterdata::sort_field(),
               masterdata::state_field(),
               masterdata::remark_field(200)},
    .noun = "账户",
};

// What the pickers need, for members who may neither read nor keep the
// accounts: no card numbers, banks or holders, not even through the keyword.
const masterdata::RecordType account_names{
    .entity = {.table = "fund_accounts",
               .columns = "code, name, state",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .sort_columns = {{"code", "code"}, {"sort", "sort"}},
               .default_order = "sort ASC, code ASC"},
    .noun = "账户",
};

// Either code unlocks the full record type; otherwise listing and reading fall back to
// `account_names`.
bool sees_cards(const Membership& member) { return member.holds("account-query") || member.holds("account-create"); }

// An unknown id reads as zero.
std::int64_t balance_of(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT opening_balance + receipts - payments FROM fund_accounts WHERE id = ? AND company_id = ?", id,
                              scope.company_id);
    return row.next() ? row.integer(0) : 0;
}

// Money figures in fen; hidden from members who may not see balances.
void shape_row(json& row, bool show_balance) {
    for (const auto name : balance_figures) {
        const std::string key{name};
        // Without balance rights the figures are removed, not zeroed.
        if (!show_balance) {
            row.erase(key);
        } else if (row.contains(key) && row[key].is_number_integer()) {
            row[key] = money::to_json(row[key].get<std::int64_t>(), 10);
        }
    }
    // `preset` is stored as an integer and sent as a boolean, with absent counting as false.
    row["preset"] = row.value("preset", 0) != 0;
}

// Each pass draws a new counter value and skips codes already taken. Example: counter 1 gives code
// "20".
Result<std::string> next_code(const Scope& scope) {
    for (;;) {
        auto number = codes::next_number(scope, "fund_account");
        if (!number) return number.refusal();
        const std::string code = std::to_string(19 + *number);
        if (!scope.db.query("SELECT 1 FROM fund_accounts WHERE company_id = ? AND code = ?", scope.company_id, code).next()) return code;
    }
}

// Returns an empty string when deletion may go ahead, or else the reason to show. A missing
// account is not blocked here.
std::string account_in_use(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT code, preset FROM fund_accounts WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return {};
    if (row.integer(1) != 0) return "预设账户不能删除";
    if (balance_of(scope, id) != 0) return "该账户存在资金，请勿删除！ 你可以停用该账户";
    const auto code = row.text(0);
    // Documents refer to accounts by code, not id, so the code is read first. A transfer counts
    // whether the account was its sending or its receiving side.
    auto used = scope.db.query(
        "SELECT orders_no FROM settle_orders WHERE company_id = ? AND account_id = ? UNION ALL SELECT orders_no FROM fund_transfers "
        "WHERE company_id = ? AND (account_id = ? OR rec_account_id = ?) LIMIT 1",
        scope.company_id, code, scope.company_id, code, code);
    return used.next() ? "账户已被单据使用：" + used.text(0) : std::string{};
}

}  // namespace

// Looks the account up by code. The state must be exactly 1, and any other state is refused with
// the account name in the message.
Result<AccountRef> enabled_account(const Scope& scope, std::string_view code, std::string_view label) {
    if (code.empty()) return Refusal{"INVALID_PARAM", "请选择" + std::string{label}};
    auto row = scope.db.query("SELECT code, name, state FROM fund_accounts WHERE company_id = ? AND code = ?", scope.company_id, code);
    if (!row.next()) return Refusal{"INVALID_PARAM", std::string{label} + "不存在"};
    if (row.integer(2) != 1) return Refusal{"INVALID_PARAM", std::string{label} + "已停用：" + row.text(1)};
    return AccountRef{row.text(0), row.text(1)};
}

// Deltas may be negative, to reverse earlier moves. An unknown code updates no row.
void move_account(const Scope& scope, std::string_view code, std::int64_t in, std::int64_t out) {
    scope.db.run("UPDATE fund_accounts SET receipts = receipts + ?, payments = payments + ? WHERE company_id = ? AND code = ?", in, out,
                 scope.company_id, code);
}

json list_accounts(const Scope& scope, const json& request) {
    // Membership is dereferenced without a check, so the scope must carry one.
    const auto& member = *scope.membership;
    if (!sees_cards(member)) {
        const auto query = masterdata::list_query(scope, account_names, request);
        return list::answer(list::run(scope.db, query), query);
    }
    const auto query = masterdata::list_query(scope, accounts, request);
    auto result = list::run(scope.db, query);
    const bool show = sees_balances(member);
    for (auto& row : result.rows) shape_row(row, show);
    return list::answer(result, query);
}

Result<json> get_account(const Scope& scope, std::string_view id) {
    const auto& member = *scope.membership;
    if (!sees_cards(member)) return masterdata::get_record(scope, account_names, id);
    auto record = masterdata::get_record(scope, accounts, id);
    if (!record) return record;
    json row = *record;
    shape_row(row, sees_balances(member));
    return row;
}

Result<json> save_account(const Scope& scope, std::string_view id, const json& data) {
    json fields = data.is_object() ? data : json::object();
    // A new account (empty id) gets its code from `next_code`, which overrides any code sent.
    if (id.empty()) {
        auto code = next_code(scope);
        if (!code) return code.refusal();
        fields["code"] = *code;
    }
    std::int64_t opening = 0;
    // An absent or null `begin_balance` leaves the opening balance untouched.
    const bool sets_opening = fields.contains("begin_balance") && !fields["begin_balance"].is_null();
    if (sets_opening) {
        auto read = money::read_scaled(fields["begin_balance"], 1, "期初余额");
        if (!read) return read.refusal();
        opening = *read;
    }
    auto saved = masterdata::save_record(scope, accounts, id, fields);
    if (!saved) return saved;
    // Runs after `save_record`, whose result is the saved id, so a new account's opening balance
    // lands on its new row.
    if (sets_opening) {
        scope.db.run("UPDATE fund_accounts SET opening_balance = ? WHERE id = ? AND company_id = ?", opening, saved->get<std::string>(),
                     scope.company_id);
    }
    return saved;
}

Outcome delete_account(const Scope& scope, std::string_view id) {
    return masterdata::delete_records(scope, accounts, {std::string{id}},
                                      {[](const Scope& at, std::string_view each) { return account_in_use(at, each); }});
}

Outcome modify_balance(const Scope& scope, std::string_view id, const json& data) {
    auto row = scope.db.query("SELECT code, name, opening_balance + receipts - payments FROM fund_accounts WHERE id = ? AND company_id = ?",
                              id, scope.company_id);
    if (!row.next()) return Refusal{"NOT_FOUND", "账户不存在"};
    const auto code = row.text(0);
    const auto name = row.text(1);
    const auto stored = row.integer(2);
    auto old_balance = money::read_scaled(data.value("old_balance", json()), 1, "原余额");
    if (!old_balance) return old_balance.refusal();
    auto balance = money::read_scaled(data.value("balance", json()), 1, "新余额");
    if (!balance) return balance.refusal();
    // The client must send the balance it last saw; if receipts or payments changed since then,
    // the request is refused as stale.
    if (*old_balance != stored) return Refusal{"INVALID_STATE", "账户余额已变动，请刷新后重试"};
    const std::string remark = text_field(data, "remark");
    if (auto checked = check_text(remark, "备注", 200); !checked) return checked;
    // Example: stored 1000 and new 1500 give a difference of 500, written as a type 60 preset
    // record so the account moves under that type's sign. Equal balances write nothing.
    const std::int64_t difference = *balance - stored;
    if (difference == 0) return done();
    CloudRecord record{60, AccountRef{code, name}, difference, remark, ""};
    auto written = write_cloud_record(scope, record);
    if (!written) return written.refusal();
    return done();
}

}  // namespace cloud::settlement
