/*
 * Maps settlement records between the settle_orders and settle_items tables, SettleRecord values
 * and their JSON form. load_record reads one header by id and company, then its items by position.
 * insert_record writes a header and all of its items. write_record_state updates only the
 * state-related header columns and appends items beyond those already stored. Money is held as
 * integers and converted to JSON by money::to_json with factor 10, goods counts with factor 1000.
 */
#include "cloud/settlement/settle_record.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

// One column list serves both the SELECT in load_record and the INSERT in insert_record. Its order
// must therefore match the row indexes read there and the argument order bound there; company_id
// is appended separately on insert.
constexpr std::string_view header_columns =
    "id, kind, orders_no, orders_date, settle_type, state, voided, preset, source_id, biz_type, biz_id, biz_name, account_id, "
    "account_name, account_in, account_out, actual_money, discount_money, chargeoff_money, chargeoff_end, subject_id, subject_name, "
    "subject_list, remark, vouchers, create_uid, create_mid, create_uname, approved_name, create_time, update_time";

// Every money amount in this file goes through this factor of 10.
json money_json(std::int64_t units) { return money::to_json(units, 10); }

// json::parse is called with exceptions off, so unparseable text yields the fallback instead of
// throwing.
json parsed(const std::string& text, json fallback) {
    auto value = json::parse(text, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

std::vector<SettleItem> load_items(db::Connection& db, std::string_view id) {
    std::vector<SettleItem> items;
    auto row = db.query(
        "SELECT orders_id, orders_type, orders_no, orders_date, orders_goods_cnt, orders_total_money, unsettle_money, settle_money, "
        "discount_money, chargeoff_money, settle_state, side, applied_time, remark FROM settle_items WHERE settle_id = ? ORDER BY position",
        id);
    while (row.next()) {
        // The brace list is aggregate initialisation, so it must follow SettleItem's member order
        // as well as the SELECT column order; a new column means changing both together.
        items.push_back({row.text(0), row.text(1), row.text(2), row.integer(3), row.integer(4), row.integer(5), row.integer(6),
                         row.integer(7), row.integer(8), row.integer(9), row.integer(10), row.text(11), row.integer(12), row.text(13)});
    }
    return items;
}

void insert_item(db::Connection& db, std::string_view company_id, std::string_view settle_id, std::size_t position,
                 const SettleItem& item) {
    // Each item row gets a fresh id, and position preserves list order for the ORDER BY in
    // load_items.
    db.run(
        "INSERT INTO settle_items (id, company_id, settle_id, position, orders_id, orders_type, orders_no, orders_date, "
        "orders_goods_cnt, orders_total_money, unsettle_money, settle_money, discount_money, chargeoff_money, settle_state, side, "
        "applied_time, remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        crypto::new_id(), company_id, settle_id, static_cast<std::int64_t>(position), item.orders_id, item.orders_type, item.orders_no,
        item.orders_date, item.orders_goods_cnt, item.orders_total_money, item.unsettle_money, item.settle_money, item.discount_money,
        item.chargeoff_money, item.settle_state, item.side, item.applied_time, item.remark);
}

json item_json(const SettleItem& item) {
    return {{"orders_id", item.orders_id},
            {"orders_type", item.orders_type},
            {"orders_no", item.orders_no},
            {"orders_date", item.orders_date},
            {"orders_goods_cnt", money::to_json(item.orders_goods_cnt, 1000)},
            {"orders_total_money", money_json(item.orders_total_money)},
            {"unsettle_money", money_json(item.unsettle_money)},
            {"settle_money", money_json(item.settle_money)},
            {"discount_money", money_json(item.discount_money)},
            {"chargeoff_money", money_json(item.chargeoff_money)},
            {"settle_state", item.settle_state},
            {"applied_time", item.applied_time},
            {"remark", item.remark}};
}

// Detail items keep their amounts in tenths of a fen.
json details_json(const json& details) {
    json answer = json::array();
    // The loop iterates by value, so converting amounts never touches the stored list.
    for (auto detail : details) {
        // Only integer amounts are scaled; any other value passes through unchanged.
        if (detail.contains("amount") && detail["amount"].is_number_integer())
            detail["amount"] = money_json(detail["amount"].get<std::int64_t>());
        answer.push_back(std::move(detail));
    }
    return answer;
}

}  // namespace

std::optional<SettleRecord> load_record(db::Connection& db, std::string_view company_id, std::string_view id) {
    // Matching on company as well as id means an id from another company loads nothing.
    auto row = db.query("SELECT " + std::string{header_columns} + " FROM settle_orders WHERE id = ? AND company_id = ?", id, company_id);
    if (!row.next()) return std::nullopt;
    SettleRecord record;
    record.id = row.text(0);
    record.kind = row.text(1);
    record.orders_no = row.text(2);
    record.orders_date = row.integer(3);
    record.settle_type = static_cast<int>(row.integer(4));
    record.state = row.integer(5);
    record.voided = row.integer(6) != 0;
    record.preset = row.integer(7) != 0;
    record.source_id = row.text(8);
    record.biz_type = static_cast<int>(row.integer(9));
    record.biz_id = row.text(10);
    record.biz_name = row.text(11);
    record.account_id = row.text(12);
    record.account_name = row.text(13);
    record.account_in = row.integer(14);
    record.account_out = row.integer(15);
    record.actual_money = row.integer(16);
    record.discount_money = row.integer(17);
    record.chargeoff_money = row.integer(18);
    record.chargeoff_end = row.integer(19) != 0;
    record.subject_id = row.text(20);
    record.subject_name = row.text(21);
    // Unparseable JSON columns come back as empty arrays.
    record.subject_list = parsed(row.text(22), json::array());
    record.remark = row.text(23);
    record.vouchers = parsed(row.text(24), json::array());
    record.create_uid = row.text(25);
    record.create_mid = row.text(26);
    record.create_uname = row.text(27);
    record.approved_name = row.text(28);
    record.create_time = row.integer(29);
    record.update_time = row.integer(30);
    // Items come from a second query keyed by the loaded id.
    record.items = load_items(db, record.id);
    return record;
}

void insert_record(db::Connection& db, std::string_view company_id, const SettleRecord& record) {
    // subject_list and vouchers are stored as dumped JSON text, and company_id is bound last,
    // after the shared header columns.
    db.run("INSERT INTO settle_orders (" + std::string{header_columns} +
               ", company_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           record.id, record.kind, record.orders_no, record.orders_date, record.settle_type, record.state, record.voided, record.preset,
           record.source_id, record.biz_type, record.biz_id, record.biz_name, record.account_id, record.account_name, record.account_in,
           record.account_out, record.actual_money, record.discount_money, record.chargeoff_money, record.chargeoff_end, record.subject_id,
           record.subject_name, record.subject_list.dump(), record.remark, record.vouchers.dump(), record.create_uid, record.create_mid,
           record.create_uname, record.approved_name, record.create_time, record.update_time, company_id);
    // Each item's list index becomes its stored position.
    for (std::size_t i = 0; i < record.items.size(); ++i) insert_item(db, company_id, record.id, i, record.items[i]);
}

// Only state, voided, charge-off fields, approver and update time are rewritten; every other
// header column keeps its stored value.
void write_record_state(db::Connection& db, std::string_view company_id, const SettleRecord& record, std::size_t stored_items) {
    db.run(
        "UPDATE settle_orders SET state = ?, voided = ?, chargeoff_money = ?, chargeoff_end = ?, approved_name = ?, update_time = ? "
        "WHERE id = ? AND company_id = ?",
        record.state, record.voided, record.chargeoff_money, record.chargeoff_end, record.approved_name, record.update_time, record.id,
        company_id);
    // Items at indexes below stored_items are not written again. For example, stored_items 2 with
    // 3 items inserts only the third, at position 2.
    for (std::size_t i = stored_items; i < record.items.size(); ++i) insert_item(db, company_id, record.id, i, record.items[i]);
}

json record_json(const SettleRecord& record, bool with_items) {
    // orders_type carries the record's kind, and create_date repeats create_time.
    json answer{{"_id", record.id},
                {"orders_no", record.orders_no},
                {"orders_date", record.orders_date},
                {"orders_type", record.kind},
                {"settle_type", record.settle_type},
                {"state", record.state},
                {"preset", record.preset},
                {"biz_type", record.biz_type},
                {"biz_id", record.biz_id},
                {"biz_name", record.biz_name},
                {"account_id", record.account_id},
                {"account_name", record.account_name},
                {"actual_money", money_json(record.actual_money)},
                {"discount_money", money_json(record.discount_money)},
                {"chargeoff_money", money_json(record.chargeoff_money)},
                {"chargeoff_end", record.chargeoff_end},
                {"subject_id", record.subject_id},
                {"subject_name", record.subject_name},
                {"subject_list", details_json(record.subject_list)},
                {"remark", record.remark},
                {"vouchers", record.vouchers},
                {"create_uid", record.create_uid},
                {"create_mid", record.create_mid},
                {"create_uname", record.create_uname},
                {"approved_name", record.approved_name},
                {"create_date", record.create_time},
                {"create_time", record.create_time},
                {"update_time", record.update_time}};
    // source_id appears only for preset records that have one.
    if (record.preset && !record.source_id.empty()) answer["source_id"] = record.source_id;
    // Items are included only when asked for: full reads include them and list rows do not.
    if (with_items) {
        json items = json::array();
        for (const auto& item : record.items) items.push_back(item_json(item));
        answer["orders_list"] = items;
    }
    return answer;
}

}  // namespace cloud::settlement
