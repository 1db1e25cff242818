#include "cloud/stock/goods_stock.hpp"

#include "cloud/json_fields.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/stock/stock_corrections.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

std::int64_t available(const Scope& scope, const std::string& goods_id, const std::string& warehouse_id) {
    auto row = scope.db.query(
        "SELECT COALESCE(SUM(remain_count - holding_count), 0) FROM stock_records WHERE company_id = ? AND goods_id = ? "
        "AND (? = '' OR warehouse_id = ?)",
        scope.company_id, goods_id, warehouse_id, warehouse_id);
    return row.next() ? row.integer(0) : 0;
}

void add_stock_num(const Scope& scope, const json& request, json& records) {
    const std::string warehouse_id = text_field(request, "warehouseId");
    for (auto& record : records) {
        if (!record.is_object() || !record.contains("_id")) continue;
        record["stock_num"] = money::to_json(money::Quantity{available(scope, record["_id"].get<std::string>(), warehouse_id)});
    }
}

// Leaves out goods with no stock left (in the warehouse when one is sent).
void filter_stock_empty(const Scope&, const json& request, list::Query& query) {
    if (!flag_field(request, "filterStockEmpty")) return;
    const std::string warehouse_id = text_field(request, "warehouseId");
    query.where(
        "b.id IN (SELECT goods_id FROM stock_records WHERE company_id = b.company_id AND (? = '' OR warehouse_id = ?) GROUP BY goods_id "
        "HAVING SUM(remain_count - holding_count) > 0)",
        {warehouse_id, warehouse_id});
}

Outcome book_opening_stock(const Scope& scope, std::string_view goods_id, const json& data) {
    const auto rows = data.find("stock_datas");
    if (rows == data.end()) return done();
    return post_opening_stock(scope, goods_id, *rows);
}

}  // namespace

void extend_goods(goods::Extensions& extensions) {
    extensions.answer_fields.push_back(add_stock_num);
    extensions.list_conditions.push_back(filter_stock_empty);
    extensions.after_save.push_back(book_opening_stock);
}

}  // namespace cloud::stock
