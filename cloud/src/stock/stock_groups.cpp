/*
 * Builds stock records grouped per goods, per goods-and-variant or per warehouse on top of the
 * list engine, and turns each group into figures and a JSON row. The `records` entity joins goods,
 * the variant's base entry and warehouses, and sums remain, holding, cost amount and sales value
 * per group. `grouped_stock` adds the live-record condition, the caller's warehouse restriction
 * and an optional narrowing callback. `stock_page` first reads a page of group keys and the group
 * count from the records alone, then groups only those keys. `figures_of` derives sales and unit
 * cost, and `stock_row` reshapes a group for the screens.
 */
#include "stock_groups.hpp"

#include "cloud/goods/goods_reads.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/stock/stock_cost.hpp"
#include "stock_rights.hpp"
#include "variant_filter.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// Goods display fields under fixed aliases, shared by all three groupings so rows read them by the
// same names; `goods_columns` hands this list out.
const std::string goods_labels =
    "g.id AS _id, g.name AS name, g.img AS img, g.trace_type AS trace_type, g.spec AS spec, g.spec_list AS spec_list, "
    "g.unit_list AS unit_list, g.unit AS unit, g.stock_unit AS stock_unit, g.stock_warning_enable AS stock_warning_enable, "
    "g.stock_threshold_max AS stock_threshold_max, g.stock_threshold_min AS stock_threshold_min";

// Per goods, the fallback cost is the goods' own cost price; per variant and per warehouse it is
// the highest record cost price.
const std::string per_goods = goods_labels + ", g.code AS code, g.cost_price AS fallback_cost";

// The variant's name, or the variant text (`goods_spec`) its lines were booked under
// once its entry is gone.
const std::string per_sku =
    goods_labels +
    ", COALESCE(NULLIF(p.code, ''), g.code) AS code, b.variant_id AS sku_id, COALESCE(p.name, (SELECT l.goods_spec FROM "
    "stock_order_lines l WHERE l.company_id = b.company_id AND l.goods_id = b.goods_id AND l.variant_id = b.variant_id LIMIT 1), '') "
    "AS sku_name, MAX(p.id IS NULL) AS expire, MIN(b.id) AS stock_id, MAX(b.cost_price) AS fallback_cost";

const std::string per_warehouse = goods_labels +
                                  ", g.code AS code, b.warehouse_id AS warehouse_id, w.name AS warehouse_name, MIN(b.id) AS stock_id, "
                                  "MAX(b.cost_price) AS fallback_cost";

const std::string category_filter = goods::category_condition("g");

// A removed variant's record is read only while it holds stock.
constexpr char live_record[] =
    "b.remain_count <> 0 OR EXISTS (SELECT 1 FROM goods_skus s JOIN goods gg ON gg.id = s.goods_id WHERE s.goods_id = b.goods_id AND "
    "s.unit = gg.unit AND (s.id = b.variant_id OR (b.variant_id = '' AND s.name = '')))";

// Indexed by `StockGrouping` cast to int, so the order must stay goods, sku, warehouse;
// `grouping_names` below follows the same order. The variant key joins goods id and variant id
// with '/'.
constexpr std::string_view grouping_keys[] = {"b.goods_id", "b.goods_id || '/' || b.variant_id", "b.warehouse_id"};

// The records alone, the goods read through subqueries: a page of keys and
// the group count come from an index without a join per record.
const std::string keyword_of_goods = "(SELECT kg.search_text FROM goods kg WHERE kg.id = b.goods_id)";
// `record_keys` has no goods join, so the category condition runs on goods in a subquery keyed by
// `b.goods_id`.
const std::string category_of_goods = "b.goods_id IN (SELECT g.id FROM goods g WHERE " + goods::category_condition("g") + ")";

// Uses the same filter names as `records`, so one request filters both passes of `stock_page`
// alike. It has no sums or groupings and serves only key and count reads.
const list::Entity record_keys{
    .table = "stock_records b",
    .company_column = "b.company_id",
    .columns = "b.goods_id",
    .keyword_columns = {keyword_of_goods},
    .filters = {{"warehouseId", "b.warehouse_id = ?"},
                {"goodsId", "b.goods_id = ?"},
                {"goodsSkuId", exact_variant_condition},
                {"cid", category_of_goods}},
};

const list::Entity records{
    .table = "stock_records b",
    .company_column = "b.company_id",
    .joins = {{"goods g", "g.id = b.goods_id", "g.company_id", false},
              // The variant's base entry; none for a removed variant.
              {"goods_skus p",
               "p.goods_id = b.goods_id AND p.unit = g.unit AND (p.id = b.variant_id OR (b.variant_id = '' AND p.name = ''))",
               "p.company_id"},
              {"warehouses w", "w.id = b.warehouse_id", "w.company_id"}},
    .columns = "b.id AS _id",
    .keyword_columns = {"g.search_text"},
    .filters = {{"warehouseId", "b.warehouse_id = ?"},
                {"goodsId", "b.goods_id = ?"},
                {"goodsSkuId", exact_variant_condition},
                {"cid", category_filter}},
    // The sales value is in thousandths of its figure: R is, the price is not.
    .sums = {{"remain", "b.remain_count"},
             {"holding", "b.holding_count"},
             {"amount", "b.cost_amount"},
             {"sales_value", "b.remain_count * COALESCE(p.price, g.price)"}},
    .groupings = {{"goods", grouping_keys[0], per_goods},
                  {"sku", grouping_keys[1], per_sku},
                  {"warehouse", grouping_keys[2], per_warehouse}},
    .group_filters = {{"negative", "SUM(b.remain_count - b.holding_count) < 0"}},
};

constexpr std::string_view grouping_names[] = {"goods", "sku", "warehouse"};

// Wrap integer units in the money types so they are written in their wire form.
json quantity(std::int64_t units) { return money::to_json(money::Quantity{units}); }
json amount(std::int64_t units) { return money::to_json(money::Amount{units}); }

// Non-integer numbers are truncated toward zero; null, strings and missing values read as 0.
std::int64_t integer(const json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return value.is_number() ? static_cast<std::int64_t>(value.get<double>()) : 0;
}

// Parses with exceptions off. Text that is not a string gives an empty array.
json parsed(const json& text) { return text.is_string() ? json::parse(text.get<std::string>(), nullptr, false) : json::array(); }

json unit_list_of(const json& text) {
    json units = parsed(text);
    if (!units.is_array()) return json::array();
    // Each unit's scale goes out in quantity wire form. A missing scale defaults to 1000
    // thousandths, one base unit.
    for (auto& unit : units) unit["scale"] = quantity(unit.value("scale", std::int64_t{1000}));
    return units;
}

}  // namespace

const list::Entity& stock_records_entity() { return records; }

std::string_view goods_columns() { return goods_labels; }

list::Grouped grouped_stock(const Scope& scope, json request, StockGrouping grouping, const std::vector<std::string_view>& extra,
                            const std::function<void(list::Query&)>& narrow) {
    // Group filters are erased first, so a request cannot switch on "negative" by itself; only
    // `extra` can.
    if (!request.is_object()) request = json::object();
    for (const auto& filter : records.group_filters) request.erase(std::string{filter.name});
    for (const auto name : extra) request[std::string{name}] = true;
    request["groupBy"] = grouping_names[static_cast<int>(grouping)];
    list::Query query{records, scope.company_id, request};
    // Hides a removed variant's record once its remain is zero.
    query.where(live_record);
    where_held_warehouses(scope, query);
    if (narrow) narrow(query);
    auto grouped = list::run_grouped(scope.db, query, request);
    // A failed grouped run yields an empty result rather than a refusal.
    return grouped ? std::move(*grouped) : list::Grouped{};
}

list::Grouped stock_page(const Scope& scope, json request, StockGrouping grouping) {
    if (!request.is_object()) request = json::object();
    list::Query keys{record_keys, scope.company_id, request};
    // A request without a page, or with its own sort, is grouped whole, since this path only pages
    // in key order.
    if (!keys.page() || request.contains("sortField") || request.contains("sortFields")) return grouped_stock(scope, request, grouping);
    keys.where(live_record);
    where_held_warehouses(scope, keys);
    const std::string key{grouping_keys[static_cast<int>(grouping)]};
    // The count and the page read share this text, so both see the same filters and bound values.
    const std::string grouped_from = " FROM " + keys.from() + " GROUP BY " + key;
    std::int64_t total = 0;
    // Counts groups rather than records by counting the rows of the grouped subquery.
    if (auto count = scope.db.query_values("SELECT COUNT(*) FROM (SELECT 1" + grouped_from + ")", keys.values()); count.next()) {
        total = count.integer(0);
    }
    const auto& page = *keys.page();
    // The offset is (page - 1) × size, so page 3 of 20 skips 40 keys. `MAX(b.goods_id)` gives a
    // goods id for each key.
    auto rows = scope.db.query_values("SELECT " + key + ", MAX(b.goods_id)" + grouped_from + " ORDER BY " + key + " LIMIT " +
                                          std::to_string(page.size) + " OFFSET " + std::to_string((page.number - 1) * page.size),
                                      keys.values());
    std::vector<db::Value> page_keys;
    std::vector<db::Value> goods_ids;
    while (rows.next()) {
        page_keys.emplace_back(rows.text(0));
        goods_ids.emplace_back(rows.text(1));
    }
    // The second pass must not page again, or it would cut the already chosen keys.
    request.erase("pageNo");
    request.erase("pageSize");
    auto grouped = grouped_stock(scope, request, grouping, {}, [&](list::Query& query) {
        // Restricting by goods id narrows the records. For non-goods groupings the keys themselves
        // are also applied, because a goods on the page can have other variants or warehouses that
        // are off it.
        query.where_in("b.goods_id", goods_ids);
        if (grouping != StockGrouping::goods) query.where_in(key, page_keys);
    });
    // The second pass sees only this page's groups, so the total comes from the count query.
    grouped.total = total;
    return grouped;
}

StockFigures figures_of(const json& group) {
    StockFigures figures{.remain = integer(group["remain"]), .holding = integer(group["holding"]), .cost_amount = integer(group["amount"])};
    // Remain is in thousandths and the price is not, so the sales value is divided by 1000 with
    // rounding. For example, remain 2500 × price 400 = 1,000,000 gives 1000. A failed quotient
    // gives 0.
    figures.sales = money::rounded_quotient(static_cast<__int128>(integer(group["sales_value"])), 1000).value_or(0);
    // With stock on hand, the unit cost is the cost amount over remain. At zero or negative
    // remain, the stored fallback cost is used.
    figures.cost = figures.remain > 0 ? unit_cost_of(figures.cost_amount, figures.remain) : integer(group["fallback_cost"]);
    return figures;
}

json stock_row(json group, StockGrouping grouping, std::string_view warehouse_id, bool show_cost) {
    const auto [remain, holding, cost_amount, sales, cost] = figures_of(group);
    // A stock id is exposed only when the group is a single record of one warehouse: grouped per
    // warehouse, or with a warehouse named, and a count of 1.
    const bool one_record = integer(group["count"]) == 1 && (grouping == StockGrouping::warehouse || !warehouse_id.empty());
    json row = group;
    // The engine's raw aggregates are dropped, so only the derived wire figures below go out.
    for (const char* key : {"key", "count", "remain", "holding", "amount", "sales_value", "fallback_cost"}) row.erase(key);
    row["stock_id"] = one_record ? group.value("stock_id", json("")) : json("");
    row["sku_id"] = group.value("sku_id", json(""));
    row["sku_name"] = group.value("sku_name", json(""));
    // A variant group with no name is shown as "默认".
    if (grouping == StockGrouping::sku && row["sku_name"] == "") row["sku_name"] = "默认";
    row["expire"] = integer(group.value("expire", json(0))) != 0;
    // Only warehouse groups carry warehouse columns; other groupings take the given id and an
    // empty name.
    if (grouping != StockGrouping::warehouse) {
        row["warehouse_id"] = warehouse_id;
        row["warehouse_name"] = "";
    }
    row["spec_list"] = parsed(group["spec_list"]);
    row["unit_list"] = unit_list_of(group["unit_list"]);
    row["stock_warning_enable"] = integer(group["stock_warning_enable"]) != 0;
    row["stock_threshold_max"] = quantity(integer(group["stock_threshold_max"]));
    row["stock_threshold_min"] = quantity(integer(group["stock_threshold_min"]));
    row["remain_count"] = quantity(remain);
    row["holding_count"] = quantity(holding);
    row["stock_num"] = quantity(remain - holding);
    row["sales_amount"] = amount(sales);
    // Without cost rights these fields are left out of the row entirely, not sent blank.
    if (show_cost) {
        row["cost_price"] = amount(cost);
        row["cost_amount"] = amount(cost_amount);
        row["profit_amount"] = amount(sales - cost_amount);
    }
    return row;
}

}  // namespace cloud::stock
