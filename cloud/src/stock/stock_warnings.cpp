/*
 * Lists stock warnings and saves the warning thresholds of goods. By default, list_goods_warnings
 * groups per goods and keeps only goods whose usable stock lies outside their thresholds. When
 * type is negative, it instead lists negative stock per SKU through grouped_stock. Each group is
 * shaped by stock_row, with cost shown only when the user's price view allows it.
 * update_goods_warning reads both thresholds as scaled quantities and writes them to one goods or
 * to a whole category.
 */
#include "cloud/stock/stock_warnings.hpp"

#include <string>

#include "cloud/goods/goods_reads.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "stock_groups.hpp"
#include "stock_rights.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

const std::string category_filter = goods::category_condition("g");
const std::string per_goods = std::string{goods_columns()} + ", g.code AS code, g.cost_price AS fallback_cost";

// Usable stock is remain minus holding; a goods without records adds 0 through the left join.
constexpr char stock_sum[] = "SUM(COALESCE(b.remain_count - b.holding_count, 0))";
// Used as a group filter, so the bounds are compared with each goods' sum over all its joined
// records.
const std::string outside = std::string{stock_sum} + " < g.stock_threshold_min OR " + stock_sum + " > g.stock_threshold_max";

// Goods as the base, so that one without any record in the warehouses
// counts at 0 against its lower threshold.
const list::Entity warned_goods{
    .table = "goods g",
    .company_column = "g.company_id",
    .joins = {{"stock_records b", "b.goods_id = g.id", "b.company_id"}},
    .columns = "g.id AS _id",
    .keyword_columns = {"g.search_text"},
    .filters = {{"warehouseId", "b.id IS NULL OR b.warehouse_id = ?"}, {"cid", category_filter}},
    .sums = {{"remain", "COALESCE(b.remain_count, 0)"},
             {"holding", "COALESCE(b.holding_count, 0)"},
             {"amount", "COALESCE(b.cost_amount, 0)"},
             {"sales_value", "0"}},
    .groupings = {{"goods", "g.id", per_goods}},
    .group_filters = {{"outside", outside}},
};

// Forces the outside filter and per-goods grouping whatever the caller sent; a failed run yields
// an empty Grouped instead of an error.
list::Grouped goods_outside_thresholds(const Scope& scope, json request) {
    request["outside"] = true;
    request["groupBy"] = "goods";
    list::Query query{warned_goods, scope.company_id, request};
    query.where("g.stock_warning_enable = 1");
    // Passing b.id IS NULL keeps goods with no record at all from being dropped by the
    // held-warehouse restriction.
    where_held_warehouses(scope, query, "b.id IS NULL");
    auto grouped = list::run_grouped(scope.db, query, request);
    return grouped ? std::move(*grouped) : list::Grouped{};
}

// An absent, null or empty-string value refuses with the given message; anything else is read as a
// scaled quantity, which read_scaled may itself refuse.
Result<std::int64_t> threshold(const json& request, std::string_view key, std::string_view missing) {
    const auto found = request.find(key);
    if (found == request.end() || found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty())) {
        return Refusal{"INVALID_PARAM", std::string{missing}};
    }
    return money::read_scaled(*found, money::Quantity::decimals, missing);
}

}  // namespace

json list_goods_warnings(const Scope& scope, const json& request) {
    json filter = request.is_object() ? request : json::object();
    // Only the exact type negative switches to the per-SKU negative stock list.
    const bool negative = text_field(filter, "type") == "negative";
    const auto grouping = negative ? StockGrouping::sku : StockGrouping::goods;
    const auto grouped = negative ? grouped_stock(scope, filter, grouping, {"negative"}) : goods_outside_thresholds(scope, filter);
    const bool show_cost = goods::price_view(scope).cost_price;
    const std::string warehouse_id = text_field(filter, "warehouseId");
    json rows = json::array();
    for (const auto& group : grouped.rows) rows.push_back(stock_row(group, grouping, warehouse_id, show_cost));
    return {{"data", std::move(rows)}, {"total", grouped.total}};
}

Outcome update_goods_warning(const Scope& scope, const json& request) {
    const std::string goods_id = text_field(request, "goodsId");
    const std::string category_id = text_field(request, "cateId");
    if (goods_id.empty() && category_id.empty()) return Refusal{"INVALID_PARAM", "请选取商品或商品分类"};
    auto max = threshold(request, "thresholdMax", "请输入上限预警值");
    if (!max) return max.refusal();
    auto min = threshold(request, "thresholdMin", "请输入下限预警值");
    if (!min) return min.refusal();
    // Thresholds are scaled, so an upper bound below 1000, one whole unit, is refused; equal
    // bounds pass the later check.
    if (*max < 1000) return Refusal{"INVALID_PARAM", "必须为数字，上限预警值必需 >0"};
    if (*min < 0) return Refusal{"INVALID_PARAM", "必须为数字，下限预警值必需 >=0"};
    if (*min > *max) return Refusal{"INVALID_PARAM", "预警下限不能大于预警上限"};
    // Thresholds are written even when warnings are disabled, so they are kept while warnings are
    // off.
    const std::int64_t enabled = flag_field(request, "enableWarn") ? 1 : 0;
    const std::string set = "UPDATE goods SET stock_warning_enable = ?, stock_threshold_max = ?, stock_threshold_min = ?, update_time = ? ";
    if (!goods_id.empty()) {
        scope.db.run(set + "WHERE id = ? AND company_id = ?", enabled, *max, *min, scope.now_ms, goods_id, scope.company_id);
        // Zero changed rows means no goods with that id exists in this company.
        if (scope.db.changes() == 0) return Refusal{"NOT_FOUND", "商品不存在"};
        return done();
    }
    // When both are given goodsId takes precedence; a category update succeeds even when it
    // matches no goods.
    scope.db.run(set + "WHERE company_id = ? AND " + goods::category_condition("goods"), enabled, *max, *min, scope.now_ms,
                 scope.company_id, category_id);
    return done();
}

}  // namespace cloud::stock
