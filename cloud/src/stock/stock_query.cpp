/*
 * Answers stock-level and flow queries. The grouped listings and variant_stock share grouped_rows,
 * which reads groups (through grouped_stock for warehouse grouping and stock_page otherwise) and
 * turns each one into a row with stock_row, showing cost only when the caller's price view allows
 * it. variant_stock can pad its answer with variants that hold nothing. list_goods_flow pages the
 * flow rows of documents that are not voided, limited to warehouses the caller holds.
 */
#include "cloud/stock/stock_query.hpp"

#include <set>
#include <string>

#include "cloud/goods/goods_save.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"
#include "stock_groups.hpp"
#include "stock_rights.hpp"
#include "variant_filter.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// The total comes from the grouping query, not from the number of rows built here.
json grouped_rows(const Scope& scope, const json& request, StockGrouping grouping) {
    const auto grouped =
        grouping == StockGrouping::warehouse ? grouped_stock(scope, request, grouping) : stock_page(scope, request, grouping);
    const bool show_cost = goods::price_view(scope).cost_price;
    const std::string warehouse_id = text_field(request, "warehouseId");
    json rows = json::array();
    for (const auto& group : grouped.rows) rows.push_back(stock_row(group, grouping, warehouse_id, show_cost));
    return {{"data", std::move(rows)}, {"total", grouped.total}};
}

// The goods' variants that no row holds, at nothing; goods without
// variants have one, under ''.
void add_missing_variants(const Scope& scope, const std::string& goods_id, const std::string& warehouse_id, json& answer) {
    // Rows without a sku_id count as held under ''.
    std::set<std::string> held;
    for (const auto& row : answer["data"]) held.insert(row.value("sku_id", ""));
    // Lists the goods' base-unit entries with every figure at 0. The sku_id is '' when the entry
    // has no name, so goods without variants match the '' row.
    auto entries = scope.db.query(std::string{"SELECT "} + std::string{goods_columns()} +
                                      ", COALESCE(NULLIF(p.code, ''), g.code) AS code, CASE WHEN p.name = '' THEN '' ELSE p.id END "
                                      "AS sku_id, p.name AS sku_name, g.cost_price AS fallback_cost, 0 AS count, 0 AS remain, 0 AS "
                                      "holding, 0 AS amount, 0 AS sales_value FROM goods_skus p JOIN goods g ON g.id = "
                                      "p.goods_id WHERE p.goods_id = ? AND p.company_id = ? AND p.unit = g.unit ORDER BY p.position",
                                  goods_id, scope.company_id);
    const bool show_cost = goods::price_view(scope).cost_price;
    for (auto& entry : list::rows_of(entries, {})) {
        if (held.contains(entry.value("sku_id", ""))) continue;
        answer["data"].push_back(stock_row(std::move(entry), StockGrouping::sku, warehouse_id, show_cost));
    }
    // The total is reset to the row count after padding.
    answer["total"] = answer["data"].size();
}

// diff_cnt is the record's remain after each flow, and the line join gives the document line's own
// count and unit.
const list::Entity flows{
    // Unary plus keeps the planner off the company-wide indexes: a goods'
    // flow is found through its records.
    .table = "stock_flows f",
    .company_column = "+f.company_id",
    .joins = {{"stock_records b", "b.id = f.record_id", "b.company_id", false},
              {"stock_orders o", "o.id = f.orders_id", "+o.company_id", false},
              {"stock_order_lines l", "l.id = f.line_id", "l.company_id"}},
    .columns =
        "o.id AS _id, o.orders_date, o.orders_no, o.warehouse_name, f.opt_type, o.rel_orders_id, o.rel_orders_no, o.rel_extend, "
        "l.goods_cnt, l.goods_unit, f.remain_after AS diff_cnt",
    .json_columns = {"rel_extend"},
    .filters = {{"warehouseId", "b.warehouse_id = ?"},
                {"goodsId", "b.goods_id = ?"},
                {"goodsSkuId", exact_variant_condition},
                {"stockType", "f.opt_type = ?"}},
    .default_order = "f.seq DESC",
};

}  // namespace

json list_goods_stock(const Scope& scope, const json& request) { return grouped_rows(scope, request, StockGrouping::goods); }

json list_sku_stock(const Scope& scope, const json& request) { return grouped_rows(scope, request, StockGrouping::sku); }

json warehouse_stock(const Scope& scope, const json& request) {
    // Without goodsId the answer is empty rather than every warehouse of every goods.
    if (text_field(request, "goodsId").empty()) return {{"data", json::array()}, {"total", 0}};
    return grouped_rows(scope, request, StockGrouping::warehouse);
}

json variant_stock(const Scope& scope, const json& request) {
    const std::string goods_id = text_field(request, "goodsId");
    // Only goodsId and warehouseId are passed on, so other request keys such as paging are
    // dropped.
    json filters{{"goodsId", goods_id}, {"warehouseId", text_field(request, "warehouseId")}};
    auto answer = grouped_rows(scope, filters, StockGrouping::sku);
    if (flag_field(request, "allSku")) add_missing_variants(scope, goods_id, text_field(request, "warehouseId"), answer);
    return answer;
}

json list_goods_flow(const Scope& scope, const json& request) {
    list::Query query{flows, scope.company_id, request};
    // Leaves out reversal rows and every flow of voided documents.
    query.where("o.voided = 0 AND f.reverses IS NULL");
    where_held_warehouses(scope, query);
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) {
        // A goods_cnt that is not a number is shown as 0.
        row["goods_cnt"] = money::to_json(money::Quantity{row["goods_cnt"].is_number() ? row["goods_cnt"].get<std::int64_t>() : 0});
        row["diff_cnt"] = money::to_json(money::Quantity{row["diff_cnt"].get<std::int64_t>()});
    }
    return list::paged_answer(result);
}

}  // namespace cloud::stock
