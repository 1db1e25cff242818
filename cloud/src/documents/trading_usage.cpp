/*
 * Registers usage checks that tell whether a goods item or a trading party appears on any
 * non-voided trading order. Each check returns a message with the number of one such order, or an
 * empty string when none is found. Customers and suppliers share one check because both are stored
 * as party_id.
 */
#include "cloud/documents/trading_usage.hpp"

namespace cloud::documents {
namespace {

using masterdata::Entry;

std::string used_on_line(db::Connection& db, std::string_view company_id, std::string_view id) {
    auto row = db.query(
        "SELECT o.orders_no FROM trading_lines l JOIN trading_orders o ON o.id = l.orders_id WHERE l.company_id = ? AND l.goods_id = ? "
        "AND o.voided = 0 LIMIT 1",
        company_id, id);
    // LIMIT 1 without ORDER BY, so which order number is named is not fixed.
    return row.next() ? "商品已被单据使用：" + row.text(0) : std::string{};
}

std::string used_as_party(db::Connection& db, std::string_view company_id, std::string_view id) {
    auto row =
        db.query("SELECT orders_no FROM trading_orders WHERE company_id = ? AND party_id = ? AND voided = 0 LIMIT 1", company_id, id);
    return row.next() ? "往来单位已被单据使用：" + row.text(0) : std::string{};
}

}  // namespace

void register_usage(masterdata::Usage& usage) {
    usage.add_check(Entry::goods, used_on_line);
    usage.add_check(Entry::customer, used_as_party);
    usage.add_check(Entry::supplier, used_as_party);
}

}  // namespace cloud::documents
