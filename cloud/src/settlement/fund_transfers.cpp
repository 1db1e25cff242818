/*
 * Handles transfers between two of a company's fund accounts, with an optional fee.
 * `save_transfer` validates a request and inserts it into `fund_transfers`. `approve_transfer`
 * turns it into preset settlement records through `write_cloud_record` (an out leg, an in leg, and
 * a fee leg when there is a fee) and sets state 1. `void_transfer` reverses those records by
 * source id and marks the transfer voided. Reading and listing are limited to what the member may
 * see, and returned money columns go through `money::to_json`.
 */
#include "cloud/settlement/fund_transfers.hpp"

#include <cmath>

#include "settle_access.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/settlement/cloud_records.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

constexpr std::string_view kind = "transfer";

const list::Entity transfers_entity{
    .table = "fund_transfers b",
    .company_column = "b.company_id",
    .columns =
        "b.id AS _id, b.orders_no, b.orders_date, b.account_id, b.account_name, b.rec_orders_date, b.rec_account_id, "
        "b.rec_account_name, b.actual_money, b.fee_money, b.fee_paytype, b.state, b.remark, b.vouchers, b.create_uid, b.create_mid, "
        "b.create_uname, b.approved_name, b.create_time AS create_date",
    .json_columns = {"vouchers"},
    .keyword_columns = {"b.orders_no", "b.account_name", "b.rec_account_name", "b.remark"},
    .state_column = "b.state",
    .date_column = "b.orders_date",
    .default_order = "b.orders_date DESC, b.create_time DESC, b.id"};

// Row image of one live transfer; `out` and `in` are the sending and receiving accounts by code
// and name.
struct Transfer {
    std::string id;
    std::string orders_no;
    std::int64_t orders_date = 0;
    std::int64_t rec_orders_date = 0;
    AccountRef out;
    AccountRef in;
    std::int64_t actual_money = 0;
    std::int64_t fee_money = 0;
    std::int64_t fee_paytype = 0;
    std::int64_t state = 0;
    std::string create_uid;
    std::string create_mid;
};

// Voided transfers read as absent, so approve, void and read cannot reach them.
std::optional<Transfer> load_transfer(const Scope& scope, std::string_view id) {
    auto row = scope.db.query(
        "SELECT id, orders_no, orders_date, rec_orders_date, account_id, account_name, rec_account_id, rec_account_name, actual_money, "
        "fee_money, fee_paytype, state, create_uid, create_mid FROM fund_transfers WHERE id = ? AND company_id = ? AND voided = 0",
        id, scope.company_id);
    if (!row.next()) return std::nullopt;
    return Transfer{row.text(0),
                    row.text(1),
                    row.integer(2),
                    row.integer(3),
                    {row.text(4), row.text(5)},
                    {row.text(6), row.text(7)},
                    row.integer(8),
                    row.integer(9),
                    row.integer(10),
                    row.integer(11),
                    row.text(12),
                    row.text(13)};
}

Result<std::int64_t> amount_of(const json& data, std::string_view field, std::string_view label) {
    const auto found = data.find(field);
    // An absent or null amount reads as zero, which `save_transfer` then refuses for the amount
    // but accepts for the fee.
    if (found == data.end() || found->is_null()) return std::int64_t{0};
    return money::read_scaled(*found, 1, label);
}

// An empty date falls back to the current time, and a malformed one refuses.
Result<std::int64_t> date_of(const json& data, std::string_view field, std::string_view label, std::int64_t now_ms) {
    auto date = document_date(data.value(field, json()), label, now_ms);
    if (!date) return date.refusal();
    return date->value_or(now_ms);
}

// Who pays the fee: exactly 0 (the paying-out account) or 1 (the receiving one).
std::optional<std::int64_t> fee_payer(const json& sent) {
    // Floats pass only when whole, so 1.0 is accepted and 0.5 is refused.
    if (sent.is_number_float() && sent.get<double>() != std::trunc(sent.get<double>())) return std::nullopt;
    const auto payer = integer_value(sent);
    if (!payer || (*payer != 0 && *payer != 1)) return std::nullopt;
    return payer;
}

json linked_ids(const Scope& scope, std::string_view id) {
    json ids = json::array();
    // Ordering by `settle_type` gives the linked ids a stable order in the answer.
    auto row = scope.db.query("SELECT id FROM settle_orders WHERE company_id = ? AND source_id = ? AND voided = 0 ORDER BY settle_type",
                              scope.company_id, id);
    while (row.next()) ids.push_back(row.text(0));
    return ids;
}

void money_in_fen(json& row) {
    // Expects both columns in the row as integers; `transfers_entity` selects them.
    for (const char* field : {"actual_money", "fee_money"}) row[field] = money::to_json(row[field].get<std::int64_t>(), 10);
}

Result<Transfer> visible_transfer(const Scope& scope, std::string_view id) {
    auto transfer = load_transfer(scope, id);
    // A transfer the member may not see is answered as missing rather than denied.
    if (!transfer || !sees(*scope.membership, transfer->create_uid, transfer->create_mid)) return missing();
    return std::move(*transfer);
}

}  // namespace

Result<std::string> save_transfer(const Scope& scope, const json& data) {
    if (!data.is_object()) return invalid("缺少单据数据");
    Transfer transfer;
    // Both accounts must exist and be enabled, and the labels tell which side failed.
    auto out = enabled_account(scope, text_field(data, "account_id"), "转出账户");
    if (!out) return out.refusal();
    auto in = enabled_account(scope, text_field(data, "rec_account_id"), "转入账户");
    if (!in) return in.refusal();
    if (out->code == in->code) return invalid("转出账户和转入账户不能相同");
    auto amount = amount_of(data, "actual_money", "转账金额");
    if (!amount) return amount.refusal();
    if (*amount <= 0) return invalid("转账金额必须大于0");
    auto fee = amount_of(data, "fee_money", "手续费");
    if (!fee) return fee.refusal();
    if (*fee < 0) return invalid("手续费不能小于0");
    // An absent `fee_paytype` defaults to 0.
    const auto payer = fee_payer(data.value("fee_paytype", json(0)));
    if (!payer) return invalid("手续费支付方不正确");
    auto sent = date_of(data, "orders_date", "转出日期", scope.now_ms);
    if (!sent) return sent.refusal();
    auto received = date_of(data, "rec_orders_date", "转入日期", scope.now_ms);
    if (!received) return received.refusal();
    const std::string remark = text_field(data, "remark");
    if (auto checked = check_text(remark, "备注", 200); !checked) return checked.refusal();
    const json vouchers = data.value("vouchers", json::array());
    // `vouchers` must be an array of at most three strings, each passing `check_text`.
    if (!vouchers.is_array() || vouchers.size() > 3) return invalid("附件凭证最多3张");
    for (const auto& url : vouchers) {
        if (!url.is_string() || !check_text(url.get<std::string>(), "附件凭证")) return invalid("附件凭证不正确");
    }
    const auto issued = numbering::assign_number(scope.db, scope.company_id, "finTransfer", text_field(data, "orders_no"), scope.now_ms);
    // A non-empty numbering error refuses before the insert.
    if (!issued.error.empty()) return invalid(issued.error);
    const auto& member = *scope.membership;
    const std::string id = crypto::new_id();
    // No state is written, so the row takes the table's default state; `may_approve` later accepts
    // only state 0.
    scope.db.run(
        "INSERT INTO fund_transfers (id, company_id, orders_no, orders_date, account_id, account_name, rec_orders_date, rec_account_id, "
        "rec_account_name, actual_money, fee_money, fee_paytype, remark, vouchers, create_uid, create_mid, create_uname, create_time, "
        "update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        id, scope.company_id, issued.number, *sent, out->code, out->name, *received, in->code, in->name, *amount, *fee, *payer, remark,
        vouchers.dump(), scope.user_id, member.member_id, member.name, scope.now_ms, scope.now_ms);
    return id;
}

Outcome approve_transfer(const Scope& scope, std::string_view id) {
    auto transfer = visible_transfer(scope, id);
    if (!transfer) return transfer.refusal();
    // `may_approve` also refuses unless the state is still 0.
    if (auto allowed = may_approve(*scope.membership, kind, transfer->create_uid, transfer->create_mid, transfer->state); !allowed) {
        return allowed;
    }
    const std::string source{id};
    const std::string remark = "账户转账：" + transfer->orders_no;
    // The out leg is dated by `orders_date` and the in leg by `rec_orders_date`. Both carry the
    // full amount and the transfer id as their source.
    std::vector<CloudRecord> legs{{71, transfer->out, transfer->actual_money, remark, source, transfer->orders_date},
                                  {70, transfer->in, transfer->actual_money, remark, source, transfer->rec_orders_date}};
    if (transfer->fee_money > 0) {
        // A `fee_paytype` of 1 charges the fee to the receiving account on its date; any other
        // value charges the sending one.
        const bool receiver_pays = transfer->fee_paytype == 1;
        legs.push_back({50, receiver_pays ? transfer->in : transfer->out, transfer->fee_money, "转账手续费：" + transfer->orders_no, source,
                        receiver_pays ? transfer->rec_orders_date : transfer->orders_date});
    }
    for (const auto& leg : legs) {
        // A failing leg returns its refusal at once, before the state update below.
        if (auto written = write_cloud_record(scope, leg); !written) return written.refusal();
    }
    scope.db.run("UPDATE fund_transfers SET state = 1, approved_name = ?, update_time = ? WHERE id = ? AND company_id = ?",
                 scope.membership->name, scope.now_ms, id, scope.company_id);
    return done();
}

Outcome void_transfer(const Scope& scope, std::string_view id) {
    auto transfer = visible_transfer(scope, id);
    if (!transfer) return transfer.refusal();
    if (auto allowed = may_void(*scope.membership, kind, transfer->create_uid, transfer->create_mid, transfer->state); !allowed) {
        return allowed;
    }
    // Reverses every live preset record whose source is this transfer, which covers all its legs.
    void_cloud_records(scope, id);
    scope.db.run("UPDATE fund_transfers SET voided = 1, update_time = ? WHERE id = ? AND company_id = ?", scope.now_ms, id,
                 scope.company_id);
    return done();
}

json list_transfers(const Scope& scope, const json& request) {
    list::Query query{transfers_entity, scope.company_id, request};
    query.where("b.voided = 0");
    const auto& member = *scope.membership;
    // Without `query_all`, only the member's own transfers are listed, through `owner_condition`
    // on the `b.` columns.
    if (!member.holds(query_all)) {
        auto [sql, values] = owner_condition(member, "b.");
        query.where(sql, std::move(values));
    }
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) money_in_fen(row);
    return list::answer(result, query);
}

Result<json> read_transfer(const Scope& scope, std::string_view id) {
    auto transfer = visible_transfer(scope, id);
    if (!transfer) return transfer.refusal();
    // Reuses the list entity, so a single read returns the same columns as the list.
    list::Query query{transfers_entity, scope.company_id, json::object()};
    query.where("b.id = ?", {std::string{id}});
    auto result = list::run(scope.db, query);
    if (result.rows.empty()) return missing();
    auto row = result.rows[0];
    money_in_fen(row);
    // The ids of the live settlement records this transfer created, which is empty until it is
    // approved.
    row["settle_orders_ids"] = linked_ids(scope, id);
    return row;
}

}  // namespace cloud::settlement
