/*
 * Maps delivery orders to and from the deliver_orders table and to their JSON form. One column
 * list drives both reading and writing, so load_deliver's read order and write_deliver's values
 * must follow it. JSON fields are stored as text and fall back to defaults when the stored text
 * does not parse. Writing an existing order deletes its row and inserts the whole order again.
 */
#include "cloud/deliver/deliver_record.hpp"

#include "cloud/money/wire.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

// Positional: load_deliver reads in this order, and write_deliver binds company_id followed by
// these 31 columns in the same order. A new column must be added in all three places.
constexpr std::string_view columns =
    "id, orders_no, orders_date, state, rec_id, rec_man, send_id, send_man, rel_type, rel_id, rel_no, goods_name, goods_tyname, "
    "orders_goods, weight_milli, volume_milli, remark, imgs, express_code, express_name, express_no, express_state, express_rets, "
    "fee_cents, fee_paytype, create_uid, create_uname, approved_name, create_time, update_time, waybill_attempt";

json stored_json(const std::string& text, json fallback) {
    // Parsing without exceptions yields a discarded value on bad text instead of throwing. For
    // example, an empty waybill_attempt column comes back as the null fallback.
    auto parsed = json::parse(text, nullptr, false);
    return parsed.is_discarded() ? fallback : parsed;
}

}  // namespace

std::optional<DeliverOrder> load_deliver(db::Connection& db, std::string_view company_id, std::string_view id) {
    auto row = db.query("SELECT " + std::string{columns} + " FROM deliver_orders WHERE id = ? AND company_id = ?", id, company_id);
    if (!row.next()) return std::nullopt;
    // c advances once per read, so each read must follow the column list exactly.
    int c = 0;
    DeliverOrder order;
    order.id = row.text(c++);
    order.orders_no = row.text(c++);
    order.orders_date = row.integer(c++);
    order.state = row.integer(c++);
    order.rec_id = row.text(c++);
    order.rec_man = stored_json(row.text(c++), json::object());
    order.send_id = row.text(c++);
    order.send_man = stored_json(row.text(c++), json::object());
    order.rel_type = row.text(c++);
    order.rel_id = row.text(c++);
    order.rel_no = row.text(c++);
    order.goods_name = row.text(c++);
    order.goods_tyname = row.text(c++);
    order.orders_goods = stored_json(row.text(c++), json::array());
    order.weight_milli = row.integer(c++);
    order.volume_milli = row.integer(c++);
    order.remark = row.text(c++);
    order.imgs = stored_json(row.text(c++), json::array());
    order.express_code = row.text(c++);
    order.express_name = row.text(c++);
    order.express_no = row.text(c++);
    order.express_state = row.integer(c++);
    order.express_rets = stored_json(row.text(c++), json::array());
    order.fee_cents = row.integer(c++);
    order.fee_paytype = row.integer(c++);
    order.create_uid = row.text(c++);
    order.create_uname = row.text(c++);
    order.approved_name = row.text(c++);
    order.create_time = row.integer(c++);
    order.update_time = row.integer(c++);
    order.waybill_attempt = stored_json(row.text(c++), nullptr);
    return order;
}

void write_deliver(db::Connection& db, std::string_view company_id, const DeliverOrder& o, bool exists) {
    // With exists true, the old row is deleted first so the insert replaces it; with exists false,
    // only the insert runs.
    if (exists) db.run("DELETE FROM deliver_orders WHERE id = ? AND company_id = ?", o.id, company_id);
    // A null waybill_attempt is stored as an empty string, which load_deliver turns back into
    // null.
    db.run("INSERT INTO deliver_orders (company_id, " + std::string{columns} +
               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           company_id, o.id, o.orders_no, o.orders_date, o.state, o.rec_id, o.rec_man.dump(), o.send_id, o.send_man.dump(), o.rel_type,
           o.rel_id, o.rel_no, o.goods_name, o.goods_tyname, o.orders_goods.dump(), o.weight_milli, o.volume_milli, o.remark, o.imgs.dump(),
           o.express_code, o.express_name, o.express_no, o.express_state, o.express_rets.dump(), o.fee_cents, o.fee_paytype, o.create_uid,
           o.create_uname, o.approved_name, o.create_time, o.update_time,
           o.waybill_attempt.is_null() ? std::string{} : o.waybill_attempt.dump());
}

std::vector<std::string> deliver_ids_of(db::Connection& db, std::string_view company_id, std::string_view rel_id) {
    std::vector<std::string> ids;
    // Ordering by create time and then id keeps ties in a fixed order.
    auto rows = db.query("SELECT id FROM deliver_orders WHERE company_id = ? AND rel_id = ? ORDER BY create_time, id", company_id, rel_id);
    while (rows.next()) ids.push_back(rows.text(0));
    return ids;
}

json deliver_json(const DeliverOrder& o) {
    // Weight and volume are converted with 1000 and the fee with 100, matching their thousandths
    // and cents; waybill_attempt is stored but left out of this JSON.
    return {{"_id", o.id},
            {"orders_no", o.orders_no},
            {"orders_date", o.orders_date},
            {"state", o.state},
            {"rec_id", o.rec_id},
            {"rec_man", o.rec_man},
            {"send_id", o.send_id},
            {"send_man", o.send_man},
            {"rel_type", o.rel_type},
            {"rel_id", o.rel_id},
            {"rel_no", o.rel_no},
            {"goods_name", o.goods_name},
            {"goods_tyname", o.goods_tyname},
            {"orders_goods", o.orders_goods},
            {"weight", money::to_json(o.weight_milli, 1000)},
            {"volume", money::to_json(o.volume_milli, 1000)},
            {"remark", o.remark},
            {"imgs", o.imgs},
            {"express_code", o.express_code},
            {"express_name", o.express_name},
            {"express_no", o.express_no},
            {"express_state", o.express_state},
            {"express_rets", o.express_rets},
            {"fee_money", money::to_json(o.fee_cents, 100)},
            {"fee_paytype", o.fee_paytype},
            {"create_uid", o.create_uid},
            {"create_uname", o.create_uname},
            {"approved_name", o.approved_name},
            {"create_time", o.create_time},
            {"update_time", o.update_time}};
}

}  // namespace cloud::deliver
