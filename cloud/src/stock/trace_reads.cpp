/*
 * Serves list, detail and lookup reads of stock batches and serial numbers. Two list::Entity
 * definitions over stock_batches and stock_serials share the goods and warehouse joins. list::run
 * returns flat rows, which shaped_batch or shaped_serial reshape for the wire. They move the
 * g_-prefixed goods columns into a nested goods object and turn scaled quantities into wire
 * values. Batch expiry is judged against scope.now_ms at read time, both in filters and in the
 * returned state.
 */
#include "cloud/stock/trace_reads.hpp"

#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"
#include "stock_rights.hpp"
#include "variant_filter.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// Milliseconds in one day, used for expiry horizons and residue days.
constexpr std::int64_t day_ms = 86'400'000;

const std::vector<list::Join> goods_and_warehouse{{"goods g", "g.id = b.goods_id", "g.company_id"},
                                                  {"warehouses w", "w.id = b.warehouse_id", "w.company_id"}};

// The g_ aliases are what goods_of copies and then erases, so its key list must match these
// aliases.
constexpr char goods_columns[] =
    "g.name AS g_name, g.img AS g_img, g.code AS g_code, g.spec AS g_spec, g.unit AS g_unit, g.unit_list AS g_unit_list, "
    "g.stock_unit AS g_stock_unit, g.bn_warning AS g_bn_warning, w.name AS warehouse_name";

const std::string batch_columns =
    std::string{
        "b.id AS _id, b.bn, b.goods_id, b.variant_id AS goods_sku_id, b.warehouse_id, b.supplier_name, b.quantity, b.prod_date, "
        "b.period_num, b.expire_date, b.state, b.create_time, b.update_time, "} +
    goods_columns;

// Keywords match the batch number or goods name; without a known sort key, batches come newest
// created first, with id breaking ties.
const list::Entity batches{
    .table = "stock_batches b",
    .company_column = "b.company_id",
    .joins = goods_and_warehouse,
    .columns = batch_columns,
    .json_columns = {"g_unit_list"},
    .keyword_columns = {"b.bn", "g.name"},
    .filters = {{"warehouseId", "b.warehouse_id = ?"}, {"goodsId", "b.goods_id = ?"}, {"goodsSkuId", variant_condition}},
    .sort_columns = {{"create_time", "b.create_time"}, {"expire_date", "b.expire_date"}},
    .default_order = "b.create_time DESC, b.id"};

// The variant name comes from a correlated subquery, so a serial whose variant matches no SKU gets
// null.
const std::string serial_columns =
    std::string{
        "b.id AS _id, b.sn, b.state, b.warehouse_id, b.goods_id, b.variant_id AS goods_sku_id, b.bn, b.create_time, b.update_time, "
        "(SELECT name FROM goods_skus WHERE id = b.variant_id) AS variant_name, "} +
    goods_columns;

// Unlike batches, serials filter by the stored state column; batch states are computed in
// batch_state_filter.
const list::Entity serials{
    .table = "stock_serials b",
    .company_column = "b.company_id",
    .joins = goods_and_warehouse,
    .columns = serial_columns,
    .json_columns = {"g_unit_list"},
    .keyword_columns = {"b.sn"},
    .state_column = "b.state",
    .filters = {{"warehouseId", "b.warehouse_id = ?"}, {"goodsId", "b.goods_id = ?"}, {"goodsSkuId", variant_condition}},
    .sort_columns = {{"create_time", "b.create_time"}, {"update_time", "b.update_time"}},
    .default_order = "b.update_time DESC, b.id"};

// Changes row in place: the g_ columns are erased after copying. Each unit's scale defaults to
// 1000 when missing before it is converted to wire form.
json goods_of(json& row) {
    json goods{{"name", row["g_name"]},
               {"img", row["g_img"]},
               {"code", row["g_code"]},
               {"spec", row["g_spec"]},
               {"unit", row["g_unit"]},
               {"unit_list", row["g_unit_list"]},
               {"stock_unit", row["g_stock_unit"]},
               {"bn_warning", row["g_bn_warning"]}};
    for (const char* key : {"g_name", "g_img", "g_code", "g_spec", "g_unit", "g_unit_list", "g_stock_unit", "g_bn_warning"}) row.erase(key);
    for (auto& unit : goods["unit_list"]) unit["scale"] = money::to_json(money::Quantity{unit.value("scale", std::int64_t{1000})});
    return goods;
}

// A batch without an expire_date never expires, and one whose date equals now is not yet expired.
bool expired(const json& row, std::int64_t now_ms) {
    return row["expire_date"].is_number() && row["expire_date"].get<std::int64_t>() < now_ms;
}

json shaped_batch(json row, std::int64_t now_ms) {
    row["goods"] = goods_of(row);
    row["quantity"] = money::to_json(money::Quantity{row["quantity"].get<std::int64_t>()});
    // A stored state 1 past its expire date is reported as 2, and the database row is left as it
    // is; other states pass through.
    if (row["state"] == 1 && expired(row, now_ms)) row["state"] = 2;
    return row;
}

// A non-empty variant name replaces the goods spec both at top level and inside goods; otherwise
// the goods spec is kept.
json shaped_serial(json row) {
    row["goods"] = goods_of(row);
    row["goods_name"] = row["goods"]["name"];
    row["goods_no"] = row["goods"]["code"];
    const std::string variant = row["variant_name"].is_string() ? row["variant_name"].get<std::string>() : std::string{};
    row["goods_spec"] = variant.empty() ? row["goods"]["spec"] : json(variant);
    row["goods"]["spec"] = row["goods_spec"];
    row["batch_no"] = row["bn"];
    row.erase("variant_name");
    return row;
}

// Each requested state adds one where clause. State 2 means stored state 1 past expiry, and state
// 1 excludes expired batches. type normal also requires a positive quantity.
void batch_state_filter(list::Query& query, const json& request, std::int64_t now_ms) {
    for (const auto state : state_values(request.contains("state") ? request["state"] : json{})) {
        if (state == 1) query.where("b.state = 1 AND (b.expire_date IS NULL OR b.expire_date >= ?)", {now_ms});
        if (state == 2) query.where("b.state = 1 AND b.expire_date < ?", {now_ms});
        if (state == 3) query.where("b.state = 3");
    }
    const std::string type = text_field(request, "type");
    if (type == "normal") query.where("b.state = 1 AND b.quantity > 0 AND (b.expire_date IS NULL OR b.expire_date >= ?)", {now_ms});
    if (type == "expire") query.where("b.state = 1 AND b.expire_date < ?", {now_ms});
}

// Binds id, then company, so the SQL must place its two placeholders in that order.
json records_of(const Scope& scope, const std::string& sql, std::string_view id) {
    auto statement = scope.db.query(sql, id, scope.company_id);
    return list::rows_of(statement, {});
}

}  // namespace

json list_batches(const Scope& scope, const json& request) {
    list::Query query{batches, scope.company_id, request};
    batch_state_filter(query, request, scope.now_ms);
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) row = shaped_batch(std::move(row), scope.now_ms);
    return list::paged_answer(result);
}

// Siblings are the other batches of the same goods in the same warehouse across all variants, each
// shaped like the main batch.
Result<json> batch_detail(const Scope& scope, std::string_view id) {
    list::Query query{batches, scope.company_id, json::object()};
    query.where("b.id = ?", {std::string{id}});
    auto result = list::run(scope.db, query);
    if (result.rows.empty()) return Refusal{"NOT_FOUND", "批次不存在"};
    json batch = shaped_batch(std::move(result.rows[0]), scope.now_ms);
    list::Query siblings{batches, scope.company_id, json::object()};
    siblings.where("b.goods_id = ? AND b.warehouse_id = ? AND b.id <> ?",
                   {batch["goods_id"].get<std::string>(), batch["warehouse_id"].get<std::string>(), std::string{id}});
    auto others = list::run(scope.db, siblings);
    batch["sibling_batches"] = json::array();
    for (auto& row : others.rows) batch["sibling_batches"].push_back(shaped_batch(std::move(row), scope.now_ms));
    batch["records"] = records_of(scope,
                                  "SELECT orders_id, orders_no, stk_type, date, type, quantity, create_time FROM stock_batch_records "
                                  "WHERE batch_id = ? AND company_id = ? ORDER BY seq DESC",
                                  id);
    // Record quantities are stored scaled and are converted one by one.
    for (auto& record : batch["records"]) record["quantity"] = money::to_json(money::Quantity{record["quantity"].get<std::int64_t>()});
    return batch;
}

json query_batch(const Scope& scope, const json& request) {
    list::Query query{batches, scope.company_id,
                      json{{"warehouseId", text_field(request, "warehouseId")},
                           {"goodsId", text_field(request, "goodsId")},
                           {"goodsSkuId", text_field(request, "goodsSkuId")}}};
    // Exact batch-number match on keyword; only the first row is returned, and no match gives a
    // null json.
    query.where("b.bn = ?", {text_field(request, "keyword")});
    auto result = list::run(scope.db, query);
    return result.rows.empty() ? json{} : shaped_batch(std::move(result.rows[0]), scope.now_ms);
}

json list_expiring_batches(const Scope& scope, const json& request) {
    json filter = request.is_object() ? request : json::object();
    // When the caller sets no sort, the soonest expiry comes first.
    if (!filter.contains("sortField")) filter["sortField"] = "expire_date";
    list::Query query{batches, scope.company_id, filter};
    const auto days = integer_value(filter.contains("days") ? filter["days"] : json{});
    const std::int64_t horizon_days = days.value_or(0);
    query.where("b.state = 1 AND b.quantity > 0 AND b.expire_date IS NOT NULL");
    // An explicit days value sets one horizon for all goods, for example 7 keeps batches expiring
    // by now plus 604,800,000 ms. Without it, each goods' own bn_warning days is the horizon.
    if (days) {
        query.where("b.expire_date <= ?", {scope.now_ms + horizon_days * day_ms});
    } else {
        query.where("b.expire_date <= ? + g.bn_warning * ?", {scope.now_ms, day_ms});
    }
    where_held_warehouses(scope, query);
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) {
        const std::int64_t left = row["expire_date"].get<std::int64_t>() - scope.now_ms;
        row["expired"] = left < 0;
        // Time still left rounds up to whole days, and time overdue rounds toward zero: 1 ms left
        // gives 1, exactly 0 gives 0, and 36 hours overdue gives -1.
        row["residue_days"] = left <= 0 ? -((-left) / day_ms) : (left + day_ms - 1) / day_ms;
        row = shaped_batch(std::move(row), scope.now_ms);
    }
    return list::paged_answer(result);
}

json list_serials(const Scope& scope, const json& request) {
    list::Query query{serials, scope.company_id, request};
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) row = shaped_serial(std::move(row));
    return list::paged_answer(result);
}

Result<json> serial_detail(const Scope& scope, std::string_view id) {
    list::Query query{serials, scope.company_id, json::object()};
    query.where("b.id = ?", {std::string{id}});
    auto result = list::run(scope.db, query);
    if (result.rows.empty()) return Refusal{"NOT_FOUND", "序列号不存在"};
    json serial = shaped_serial(std::move(result.rows[0]));
    // The LEFT JOIN keeps records whose warehouse is gone, with a null name; date repeats
    // create_time.
    serial["records"] = records_of(scope,
                                   "SELECT r.orders_id, r.orders_no, r.stk_type, r.type, r.create_time, r.create_time AS date, "
                                   "w.name AS warehouse_name FROM stock_serial_records r LEFT JOIN warehouses w ON w.id = r.warehouse_id "
                                   "WHERE r.serial_id = ? AND r.company_id = ? ORDER BY r.seq DESC",
                                   id);
    return serial;
}

json query_serial(const Scope& scope, const json& request) {
    list::Query query{serials, scope.company_id,
                      json{{"warehouseId", text_field(request, "warehouseId")},
                           {"goodsId", text_field(request, "goodsId")},
                           {"goodsSkuId", text_field(request, "goodsSkuId")}}};
    query.where("b.sn = ?", {text_field(request, "keyword")});
    auto result = list::run(scope.db, query);
    if (result.rows.empty()) return json{};
    // Only the id, number and state of the first exact serial-number match are returned; no match
    // gives a null json.
    return {{"_id", result.rows[0]["_id"]}, {"sn", result.rows[0]["sn"]}, {"state", result.rows[0]["state"]}};
}

}  // namespace cloud::stock
