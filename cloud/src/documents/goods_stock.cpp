/*
 * Adds available stock to goods listings and can drop goods that have none. Both count remaining
 * minus held quantity over the company's stock records, across every warehouse when `warehouseId`
 * is empty, or only in that one. Each does nothing unless its request flag is set.
 */
#include "cloud/documents/goods_stock.hpp"

#include <string>

#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {

void add_stock_num(const Scope& scope, const nlohmann::json& request, nlohmann::json& records) {
    if (!flag_field(request, "showStock")) return;
    const std::string warehouse_id = text_field(request, "warehouseId");
    for (auto& record : records) {
        // One query runs per record; a goods with no stock records sums to 0 through ifnull.
        auto row = scope.db.query(
            "SELECT ifnull(sum(remain_count - holding_count), 0) FROM stock_records WHERE company_id = ? AND goods_id = ? AND "
            "(? = '' OR warehouse_id = ?)",
            scope.company_id, record.value("_id", ""), warehouse_id, warehouse_id);
        record["stock_num"] = money::to_json(money::Quantity{row.next() ? row.integer(0) : 0});
    }
}

void filter_stock_empty(const Scope&, const nlohmann::json& request, list::Query& query) {
    if (!flag_field(request, "filterStockEmpty")) return;
    const std::string warehouse_id = text_field(request, "warehouseId");
    // The subquery refers to the outer row as `b`, so the listing query must alias its goods table
    // that way; goods whose available sum is 0 or negative are dropped.
    query.where(
        "(SELECT ifnull(sum(r.remain_count - r.holding_count), 0) FROM stock_records r WHERE r.company_id = b.company_id AND "
        "r.goods_id = b.id AND (? = '' OR r.warehouse_id = ?)) > 0",
        {warehouse_id, warehouse_id});
}

}  // namespace cloud::documents
