/*
 * Stores trading documents as one header row in trading_orders plus position-ordered rows in
 * trading_lines, reads them back and renders them as JSON records. Reads select `header_columns`
 * and map them by position in `header_of`, then fetch the lines by orders id. `write_order`
 * replaces a whole document by deleting its rows and inserting fresh ones. `write_state` updates
 * only state, settlement, remark, delivery and party fields and each line's stock count in place.
 * `order_json` builds the outward record on top of the stored `extra` object, naming fields by the
 * document's kind, and can strip cost fields from line data.
 */
#include "cloud/documents/trading_record.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "cloud/documents/kinds.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// The column order here is the contract for three places: `header_of` reads these columns by
// position, `load_order` and `load_headers` select them, and `write_order` binds its values in
// this order after a leading company_id, so its VALUES list has one placeholder more than this
// list. Adding or moving a column means changing all of them at the same spot.
constexpr char header_columns[] =
    "id, kind, orders_no, orders_date, state, prior_state, voided, party_id, party, party_search, create_uid, create_uname, create_mid, "
    "create_mname, approved_name, goods_total_count, goods_original_money, goods_discount_money, goods_total_money, "
    "orders_extend_fee, orders_discount_money, orders_total_money, settle_state, settle_money, settle_discount_money, "
    "settle_chargeoff_money, stock_orders_ids, settle_orders_ids, refund_orders_ids, has_trace, remark, create_remark, "
    "deliver_type, deliver_date, prepare_id, reason_type, reason_content, extra, create_time, update_time";

// Parsing with exceptions disabled yields a discarded value instead of throwing, so a malformed or
// empty stored text becomes `fallback` rather than failing the whole load.
json parsed(const std::string& text, json fallback) {
    auto value = json::parse(text, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

// Header figures are held as plain int64 values, so they are converted with an explicit second
// argument: 10 for money, 1000 for counts. Line amounts use their typed overloads instead.
json money_json(std::int64_t units) { return money::to_json(units, 10); }
json count_json(std::int64_t units) { return money::to_json(units, 1000); }

// Lines come back sorted by `position`, which `write_order` numbers from 0 in list order, so a
// write followed by a load keeps the line order. The `data` column falls back to an empty object
// when it does not parse.
std::vector<TradingLine> load_lines(db::Connection& db, std::string_view id) {
    std::vector<TradingLine> lines;
    auto row = db.query(
        "SELECT id, goods_id, goods_sku_id, goods_unit, unit_scale, goods_cnt, goods_price, total_money, stock_cnt, trace_type, data, "
        "cost_price, cost_amount "
        "FROM trading_lines WHERE orders_id = ? ORDER BY position",
        id);
    while (row.next()) {
        lines.push_back({row.text(0), row.text(1), row.text(2), row.text(3), row.integer(4), money::Quantity{row.integer(5)},
                         money::Amount{row.integer(6)}, money::Amount{row.integer(7)}, money::Quantity{row.integer(8)}, row.integer(9),
                         parsed(row.text(10), json::object()), money::Amount{row.integer(11)}, money::Amount{row.integer(12)}});
    }
    return lines;
}

// The header of `row`, selected as `header_columns`.
TradingOrder header_of(db::Statement& row) {
    TradingOrder order;
    // `c` is post-incremented on every read, so each assignment takes the next column and the
    // order of these statements must match `header_columns` exactly.
    int c = 0;
    order.id = row.text(c++);
    order.kind = row.text(c++);
    order.orders_no = row.text(c++);
    order.orders_date = row.integer(c++);
    order.state = row.integer(c++);
    order.prior_state = row.integer(c++);
    // Any non-zero stored value reads as true.
    order.voided = row.integer(c++) != 0;
    order.party_id = row.text(c++);
    order.party = parsed(row.text(c++), json::object());
    order.party_search = row.text(c++);
    order.create_uid = row.text(c++);
    order.create_uname = row.text(c++);
    order.create_mid = row.text(c++);
    order.create_mname = row.text(c++);
    order.approved_name = row.text(c++);
    order.goods_total_count = row.integer(c++);
    order.goods_original_money = row.integer(c++);
    order.goods_discount_money = row.integer(c++);
    order.goods_total_money = row.integer(c++);
    order.orders_extend_fee = row.integer(c++);
    order.orders_discount_money = row.integer(c++);
    order.orders_total_money = row.integer(c++);
    order.settlement.state = row.integer(c++);
    order.settlement.settle_money = row.integer(c++);
    order.settlement.discount_money = row.integer(c++);
    order.settlement.chargeoff_money = row.integer(c++);
    order.stock_orders_ids = parsed(row.text(c++), json::array());
    order.settlement.orders_ids = parsed(row.text(c++), json::array());
    order.refund_orders_ids = parsed(row.text(c++), json::array());
    order.has_trace = row.integer(c++) != 0;
    order.remark = row.text(c++);
    order.create_remark = row.text(c++);
    order.deliver_type = row.integer(c++);
    order.deliver_date = row.integer(c++);
    order.prepare_id = row.text(c++);
    order.reason_type = row.integer(c++);
    order.reason_content = row.text(c++);
    order.extra = parsed(row.text(c++), json::object());
    order.create_time = row.integer(c++);
    order.update_time = row.integer(c++);
    return order;
}

}  // namespace

// `order_json` uses this name set to drop cost keys from line data when costs are hidden. It is a
// linear match against six names.
bool is_cost_field(std::string_view name) {
    static constexpr std::array<std::string_view, 6> fields{"bid_price",      "cost_price",   "cost_money",
                                                            "last_bid_price", "profit_money", "cost_total_money"};
    for (const auto field : fields) {
        if (name == field) return true;
    }
    return false;
}

// The company id is part of the WHERE clause, so an id belonging to another company returns
// nullopt just like an unknown id. The lines are then fetched with the loaded id.
std::optional<TradingOrder> load_order(db::Connection& db, std::string_view company_id, std::string_view id) {
    auto row = db.query(std::string{"SELECT "} + header_columns + " FROM trading_orders WHERE id = ? AND company_id = ?", id, company_id);
    if (!row.next()) return std::nullopt;
    TradingOrder order = header_of(row);
    order.lines = load_lines(db, order.id);
    return order;
}

// Returns headers only, with no lines, in the order of `ids`. Ids not found in this company are
// dropped. A repeated id appears once per occurrence: with ids {b, a, b}, both present, the result
// is [b, a, b]. An empty list returns before any query.
std::vector<TradingOrder> load_headers(db::Connection& db, std::string_view company_id, const std::vector<std::string>& ids) {
    if (ids.empty()) return {};
    std::string marks;
    // company_id is pushed first because it binds to the first placeholder; the id values follow
    // in the order their marks are added.
    std::vector<db::Value> values{std::string{company_id}};
    for (const auto& id : ids) {
        // Builds one placeholder per id, for example "?,?,?" for three ids.
        marks += marks.empty() ? "?" : ",?";
        values.emplace_back(id);
    }
    // By id: the unary plus keeps the planner from scanning the company's index instead.
    auto row = db.query_values(
        std::string{"SELECT "} + header_columns + " FROM trading_orders WHERE +company_id = ? AND id IN (" + marks + ")", values);
    std::unordered_map<std::string, TradingOrder> found;
    while (row.next()) {
        auto order = header_of(row);
        found.emplace(order.id, std::move(order));
    }
    std::vector<TradingOrder> ordered;
    for (const auto& id : ids) {
        const auto order = found.find(id);
        // The map entry is copied rather than moved because the same id can be requested more than
        // once.
        if (order != found.end()) ordered.push_back(order->second);
    }
    return ordered;
}

// The base quantity is goods_cnt.units times unit_scale divided by 1000, as rounded by
// `rounded_quotient`. For example, 2500 units at scale 12 gives 30000 / 1000 = 30. The product is
// formed in 128 bits so it cannot overflow int64, and a quotient with no value stores 0.
money::Quantity base_count(const TradingLine& line) {
    return {money::rounded_quotient(static_cast<__int128>(line.goods_cnt.units) * line.unit_scale, 1000).value_or(0)};
}

// With `exists` set, the lines and header are deleted before inserting, so the inserts do not
// collide with the old rows. Lines dropped from the order disappear, and positions are renumbered
// from 0.
void write_order(db::Connection& db, std::string_view company_id, const TradingOrder& order, bool exists) {
    if (exists) {
        db.run("DELETE FROM trading_lines WHERE orders_id = ?", order.id);
        db.run("DELETE FROM trading_orders WHERE id = ? AND company_id = ?", order.id, company_id);
    }
    db.run(std::string{"INSERT INTO trading_orders (company_id, "} + header_columns +
               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?, ?, ?, ?)",
           company_id, order.id, order.kind, order.orders_no, order.orders_date, order.state, order.prior_state, order.voided,
           order.party_id, order.party.dump(), order.party_search, order.create_uid, order.create_uname, order.create_mid,
           order.create_mname, order.approved_name, order.goods_total_count, order.goods_original_money, order.goods_discount_money,
           order.goods_total_money, order.orders_extend_fee, order.orders_discount_money, order.orders_total_money, order.settlement.state,
           order.settlement.settle_money, order.settlement.discount_money, order.settlement.chargeoff_money, order.stock_orders_ids.dump(),
           order.settlement.orders_ids.dump(), order.refund_orders_ids.dump(), order.has_trace, order.remark, order.create_remark,
           order.deliver_type, order.deliver_date, order.prepare_id, order.reason_type, order.reason_content, order.extra.dump(),
           order.create_time, order.update_time);
    // `position` is what `load_lines` sorts by, so it must follow the order of `order.lines`.
    std::int64_t position = 0;
    for (const auto& line : order.lines) {
        // `base_cnt` is derived on every write and stored only; `load_lines` does not read it
        // back.
        db.run(
            "INSERT INTO trading_lines (id, company_id, orders_id, position, goods_id, goods_sku_id, goods_unit, unit_scale, goods_cnt, "
            "goods_price, total_money, stock_cnt, trace_type, data, base_cnt, cost_price, cost_amount) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            line.line_id, company_id, order.id, position++, line.goods_id, line.goods_sku_id, line.goods_unit, line.unit_scale,
            line.goods_cnt.units, line.goods_price.units, line.total_money.units, line.stock_cnt.units, line.trace_type, line.data.dump(),
            base_count(line).units, line.cost_price.units, line.cost_amount.units);
    }
}

// Only the listed header fields and each line's `stock_cnt` are written. Totals, party_id, kind,
// number and the lines' goods and counts stay as stored, and no line rows are added or removed.
// Any change a caller makes to other fields is lost unless it goes through `write_order`.
void write_state(db::Connection& db, std::string_view company_id, const TradingOrder& order) {
    db.run(
        "UPDATE trading_orders SET state = ?, prior_state = ?, voided = ?, approved_name = ?, settle_state = ?, settle_money = ?, "
        "settle_discount_money = ?, settle_chargeoff_money = ?, stock_orders_ids = ?, settle_orders_ids = ?, remark = ?, "
        "create_remark = ?, deliver_type = ?, deliver_date = ?, party = ?, update_time = ? WHERE id = ? AND company_id = ?",
        order.state, order.prior_state, order.voided, order.approved_name, order.settlement.state, order.settlement.settle_money,
        order.settlement.discount_money, order.settlement.chargeoff_money, order.stock_orders_ids.dump(),
        order.settlement.orders_ids.dump(), order.remark, order.create_remark, order.deliver_type, order.deliver_date, order.party.dump(),
        order.update_time, order.id, company_id);
    for (const auto& line : order.lines) {
        // Lines are matched by both line id and orders id, so a line id from another document
        // updates nothing.
        db.run("UPDATE trading_lines SET stock_cnt = ? WHERE id = ? AND orders_id = ?", line.stock_cnt.units, line.line_id, order.id);
    }
}

// Starting from `extra` keeps any stored extra keys in the record unless a named field below
// overwrites them. A non-object `extra` is replaced by an empty object.
json order_json(const TradingOrder& order, bool with_lines, bool hide_costs) {
    // `kind` is null for an unknown kind key. In that case the party is named as supplier, the
    // salesman and delivery fields are left out, `orders_remark` is set, and the reason fields are
    // omitted.
    const Kind* kind = find_kind(order.kind);
    json record = order.extra.is_object() ? order.extra : json::object();
    record["_id"] = order.id;
    record["orders_no"] = order.orders_no;
    record["orders_date"] = order.orders_date;
    record["state"] = order.state;
    record["settle_state"] = order.settlement.state;
    record[kind && kind->customer ? "store_id" : "supplier_id"] = order.party_id;
    record[kind && kind->customer ? "store" : "supplier"] = order.party;
    record["create_uid"] = order.create_uid;
    record["create_uname"] = order.create_uname;
    if (kind && kind->customer) {
        record["create_mid"] = order.create_mid;
        record["create_mname"] = order.create_mname;
    }
    record["approved_name"] = order.approved_name;
    // The approver's name is written under both keys.
    record["approved_uname"] = order.approved_name;
    record["goods_total_count"] = count_json(order.goods_total_count);
    record["goods_original_money"] = money_json(order.goods_original_money);
    record["goods_discount_money"] = money_json(order.goods_discount_money);
    record["goods_total_money"] = money_json(order.goods_total_money);
    record["orders_extend_fee"] = money_json(order.orders_extend_fee);
    record["orders_discount_money"] = money_json(order.orders_discount_money);
    record["orders_total_money"] = money_json(order.orders_total_money);
    record["settle_money"] = money_json(order.settlement.settle_money);
    record["settle_discount_money"] = money_json(order.settlement.discount_money);
    record["settle_chargeoff_money"] = money_json(order.settlement.chargeoff_money);
    // These two figures are computed by the order's own methods rather than read from a column.
    record["onsettle_money"] = money_json(order.onsettle_money());
    record["unsettle_money"] = money_json(order.unsettle_money());
    record["stock_orders_ids"] = order.stock_orders_ids;
    record["settle_orders_ids"] = order.settlement.orders_ids;
    record["refund_orders_ids"] = order.refund_orders_ids;
    record["has_trace"] = order.has_trace;
    record["remark"] = order.remark;
    record["create_remark"] = order.create_remark;
    if (kind && kind->delivers) {
        record["deliver_type"] = order.deliver_type;
        record["deliver_date"] = order.deliver_date;
        record["prepare_id"] = order.prepare_id;
        // The delivery-order lists are always emitted empty here.
        record["deliver_orders_ids"] = json::array();
        record["deliver_orders"] = json::array();
    } else {
        record["orders_remark"] = order.remark;
    }
    if (kind && !kind->undo_later_steps) {
        record["reason_type"] = order.reason_type;
        record["reason_content"] = order.reason_content;
    }
    record["create_time"] = order.create_time;
    record["update_time"] = order.update_time;
    // Without lines the record carries no `orders_goods` key at all.
    if (!with_lines) return record;
    json lines = json::array();
    for (const auto& line : order.lines) {
        // Each entry starts from the line's stored `data` object, so extra line keys are passed
        // through.
        json entry = line.data.is_object() ? line.data : json::object();
        if (hide_costs) {
            // `erase` returns the iterator after the removed element, so the loop advances only
            // when it keeps a key and never uses an invalidated iterator.
            for (auto it = entry.begin(); it != entry.end();) it = is_cost_field(it.key()) ? entry.erase(it) : std::next(it);
        }
        // The named fields are set after the cost filter, so they always overwrite same-named keys
        // in `data` and are never stripped.
        entry["_id"] = line.line_id;
        entry["line_id"] = line.line_id;
        entry["goods_id"] = line.goods_id;
        entry["goods_sku_id"] = line.goods_sku_id;
        entry["goods_unit"] = line.goods_unit;
        entry["goods_cnt"] = money::to_json(line.goods_cnt);
        entry["goods_price"] = money::to_json(line.goods_price);
        entry["total_money"] = money::to_json(line.total_money);
        entry["stock_cnt"] = money::to_json(line.stock_cnt);
        entry["trace_type"] = line.trace_type;
        lines.push_back(std::move(entry));
    }
    record["orders_goods"] = std::move(lines);
    return record;
}

}  // namespace cloud::documents
