// Lists, reads and exports of settlement records.
#include <memory>

#include "settle_access.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/settlement/settle_orders.hpp"
#include "cloud/settlement/settle_record.hpp"
#include "cloud/settlement/settle_types.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

// Describes settle_orders for the shared list runner. Only the id is selected, and each row is
// rebuilt from a full record afterwards. The memberId filter binds the same value twice: it
// matches records created by that member or, when a record has no creating member, records created
// by that member's user in the same company.
const list::Entity records_entity{
    .table = "settle_orders b",
    .company_column = "b.company_id",
    .columns = "b.id AS _id",
    .keyword_columns = {"b.orders_no", "b.biz_name", "b.remark", "b.subject_name"},
    .date_column = "b.orders_date",
    .filters = {{"bizType", "b.biz_type = ?"},
                {"bizId", "b.biz_id = ?"},
                {"accountId", "b.account_id = ?"},
                {"settleType", "b.settle_type = ?"},
                {"subjectId", "b.subject_id = ?"},
                {"memberId",
                 "(b.create_mid = ? OR (b.create_mid = '' AND b.create_uid = (SELECT m.user_id FROM members m WHERE m.id = ? AND "
                 "m.company_id = b.company_id)))"}},
    .sort_columns = {{"orders_date", "b.orders_date"}, {"create_time", "b.create_time"}, {"actual_money", "b.actual_money"}},
    .default_order = "b.orders_date DESC, b.create_time DESC, b.id"};

// The state filter, where 2 means approved advances not used up.
void where_states(list::Query& query, const json& request) {
    // When no states are sent, no state condition is added.
    const auto states = state_values(request.value("state", json()));
    if (states.empty()) return;
    std::string condition;
    std::vector<db::Value> values;
    for (const auto state : states) {
        // All states are OR-ed inside one parenthesised group; for example, states [0, 2] build
        // "(b.state = ? OR (b.state = 1 AND ...))" with a single bound 0.
        condition += condition.empty() ? "(" : " OR ";
        // State 2 is not a stored value: it selects approved records of types 30 and 40 whose
        // charge-off has not ended, and it binds nothing.
        if (state == 2) {
            condition += "(b.state = 1 AND b.settle_type IN (30, 40) AND b.chargeoff_end = 0)";
        } else {
            condition += "b.state = ?";
            values.emplace_back(state);
        }
    }
    query.where(condition + ")", std::move(values));
}

// Daily vouchers list income or expense, the cloud's records by their sign.
void where_direction(list::Query& query, const json& request) {
    const auto sent = request.value("type", json());
    // The direction may arrive as a word, a number or a numeric string; any other value adds no
    // condition.
    const bool income = sent == "income" || sent == 51 || sent == "51";
    const bool expense = sent == "expense" || sent == 50 || sent == "50";
    // Type 60 records are split by the sign of actual_money: positive ones list as income and
    // negative ones as expense, while zero appears in neither.
    if (income) query.where("(b.settle_type IN (51, 70) OR (b.settle_type = 60 AND b.actual_money > 0))");
    if (expense) query.where("(b.settle_type IN (50, 71) OR (b.settle_type = 60 AND b.actual_money < 0))");
}

list::Query records_query(const Scope& scope, std::string_view kind, const json& request) {
    // A non-object request acts as an empty filter.
    const json filter = request.is_object() ? request : json::object();
    list::Query query{records_entity, scope.company_id, filter};
    query.where("b.kind = ? AND b.voided = 0", {std::string{kind}});
    // membership must be set. Members lacking query_all get the extra condition built by
    // owner_condition.
    const auto& member = *scope.membership;
    if (!member.holds(query_all)) {
        auto [sql, values] = owner_condition(member, "b.");
        query.where(sql, std::move(values));
    }
    where_states(query, filter);
    // The direction filter applies only to daily vouchers.
    if (kind == "dailyIncpay") where_direction(query, filter);
    return query;
}

json rows_of(const Scope& scope, const std::vector<std::string>& ids, bool with_items) {
    json rows = json::array();
    for (const auto& id : ids) {
        // Ids whose record no longer loads are dropped, so there can be fewer rows than ids.
        if (const auto record = load_record(scope.db, scope.company_id, id)) rows.push_back(record_json(*record, with_items));
    }
    return rows;
}

// The checks run in order: an unapproved record, then an approved advance type whose charge-off
// has not ended, then state 9 against any other approved state.
std::string state_name(const SettleRecord& record) {
    if (record.state == 0) return "待审核";
    const auto* type = find_settle_type(record.settle_type);
    if (type && type->advance && !record.chargeoff_end) return "待核销";
    return record.state == 9 ? "已完成" : "已审核";
}

struct RecordWalk {
    Scope scope;
    std::vector<std::string> ids;
    std::size_t next = 0;

    // Yields one export row per call and skips ids that fail to load. It returns false once the
    // ids run out; next persists across calls, so the walk resumes where it stopped.
    bool row(exporting::Row& cells) {
        while (next < ids.size()) {
            const auto record = load_record(scope.db, scope.company_id, ids[next++]);
            if (!record) continue;
            cells = {record->orders_no,      record->orders_date,  std::to_string(record->settle_type),
                     record->biz_name,       record->account_name, record->actual_money,
                     record->discount_money, state_name(*record),  record->create_uname,
                     record->remark};
            return true;
        }
        return false;
    }
};

}  // namespace

json list_records(const Scope& scope, std::string_view kind, const json& request) {
    const auto query = records_query(scope, kind, request);
    auto result = list::run(scope.db, query);
    std::vector<std::string> ids;
    // The runner filters and pages; each page's ids are then expanded through load_record without
    // items, keeping the runner's order.
    for (const auto& row : result.rows) ids.push_back(row["_id"].get<std::string>());
    result.rows = rows_of(scope, ids, false);
    return list::answer(result, query);
}

Result<json> read_record(const Scope& scope, std::string_view kind, std::string_view id) {
    const auto record = load_record(scope.db, scope.company_id, id);
    // A wrong kind, or a record the member may not see, answers as missing exactly like an unknown
    // id. A voided record is refused with INVALID_STATE instead.
    if (!record || record->kind != kind || !sees(*scope.membership, record->create_uid, record->create_mid)) return missing();
    if (record->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    return record_json(*record, true);
}

std::string record_id_by_number(const Scope& scope, std::string_view kind, std::string_view number) {
    auto row =
        scope.db.query("SELECT id FROM settle_orders WHERE company_id = ? AND kind = ? AND orders_no = ?", scope.company_id, kind, number);
    // Returns an empty string when nothing matches; voided records are not excluded here.
    return row.next() ? row.text(0) : std::string{};
}

Result<json> export_records(const Scope& scope, std::string_view kind, const json& request, const exporting::Destination& destination) {
    json filter = request.is_object() ? request : json::object();
    // Paging keys are dropped so the export covers every match, not one page.
    filter.erase("pageNo");
    filter.erase("pageSize");
    const auto chosen = filter.value("ordersId", json());
    // A non-empty ordersId array replaces the whole filter with just those ids, so other filters
    // are ignored. Kind, voided and ownership conditions still come from records_query.
    if (chosen.is_array() && !chosen.empty()) filter = json{{"ordersIds", chosen}};
    auto query = records_query(scope, kind, filter);
    if (filter.contains("ordersIds")) {
        std::vector<db::Value> ids;
        for (const auto& id : chosen) {
            // Non-string ids are skipped.
            if (id.is_string()) ids.emplace_back(id.get<std::string>());
        }
        query.where_in("b.id", ids);
    }
    // The walker is held by shared_ptr so the row callback copied into the table keeps it alive.
    // The full id list is fixed before any row is written.
    auto walk = std::make_shared<RecordWalk>(RecordWalk{scope, list::ids_of(scope.db, query, "b.id")});
    using exporting::ColumnKind;
    // Payment exports get one title and every other kind the other; the column order must match
    // the cells RecordWalk::row fills.
    exporting::Table table{kind == "payment" ? "付款单" : "收款单",
                           {{"业务单号"},
                            {"业务日期", ColumnKind::datetime},
                            {"结算类型"},
                            {"往来单位"},
                            {"结算账户"},
                            {"金额", ColumnKind::money},
                            {"优惠金额", ColumnKind::money},
                            {"状态"},
                            {"经办人"},
                            {"备注"}},
                           [walk](exporting::Row& row) { return walk->row(row); }};
    return exporting::write_export(destination, table);
}

json linked_records(const Scope& scope, const json& request) {
    std::vector<std::string> ids;
    const auto sent = request.is_object() ? request.value("ordersIds", json::array()) : json::array();
    if (!sent.is_array()) return json::array();
    for (const auto& id : sent) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
    }
    json rows = json::array();
    const auto& member = *scope.membership;
    for (const auto& id : ids) {
        const auto record = load_record(scope.db, scope.company_id, id);
        // Unlike read_record, this accepts any kind, gated by may_read. Missing, voided or
        // unreadable ids are skipped without a refusal.
        if (!record || record->voided || !may_read(member, record->kind, record->create_uid, record->create_mid)) continue;
        rows.push_back(record_json(*record, true));
    }
    return rows;
}

}  // namespace cloud::settlement
