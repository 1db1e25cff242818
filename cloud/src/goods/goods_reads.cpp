/*
 * Answers the goods list, single-goods and code lookups. goods_query builds a list::Query over the
 * goods table whose sort columns depend on the caller's price view, and list_goods runs it to get
 * one page of ids and the total. records_of then loads those goods, renders each with to_json
 * under the same price view, and adds the store-price fields and every extension's answer fields.
 * get_goods and goods_by_code both go through one_record, so a single record carries the same
 * fields as a list row.
 */
#include "cloud/goods/goods_reads.hpp"

#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::goods {
namespace {

using nlohmann::json;

// Built once at load; its one "?" takes the requested cid, so the filter matches that category and
// every category below it in the same company.
const std::string category_filter = category_condition("b");

const list::Entity goods_entity{
    .table = "goods b",
    .company_column = "b.company_id",
    .columns = "b.id AS _id",
    .keyword_columns = {"b.search_text"},
    .state_column = "b.state",
    .filters = {{"cid", category_filter}},
    .sort_columns = {{"price", "b.price"}, {"market_price", "b.market_price"}, {"min_price", "b.min_price"}, {"bid_price", "b.bid_price"}},
    .default_order = "b.create_time DESC, b.id",
    .count_with_rows = true,
};

// A member who may not see purchase prices may still ask for their order,
// which would rank them: it gets the default order.
const list::Entity goods_entity_without_bid_sort = [] {
    auto entity = goods_entity;
    // Only the bid_price pair is removed; the other three sort keys stay usable.
    std::erase_if(entity.sort_columns, [](const auto& column) { return column.first == "bid_price"; });
    return entity;
}();

// Customer prices are written by no screen yet: a customer asked for gets
// the goods' own prices.
void add_store_prices(const json& request, json& records) {
    // Without a storeId the two store-price fields are not added at all.
    if (text_field(request, "storeId").empty()) return;
    for (auto& record : records) {
        record["is_store_price"] = false;
        record["store_prices"] = json::array();
    }
}

json records_of(const Scope& scope, const Extensions& extensions, const json& request, const std::vector<std::string>& ids) {
    const auto view = price_view(scope);
    json records = json::array();
    // load_goods_list returns goods in the order of ids and skips ids it cannot find, so records
    // keep the page order of the list query.
    for (const auto& goods : load_goods_list(scope.db, scope.company_id, ids)) records.push_back(to_json(goods, view));
    add_store_prices(request, records);
    // Each extension runs in turn on the whole array after the store-price fields are set, so it
    // can read or overwrite them.
    for (const auto& add : extensions.answer_fields) add(scope, request, records);
    return records;
}

json one_record(const Scope& scope, const Extensions& extensions, const json& request, const std::string& id) {
    auto records = records_of(scope, extensions, request, {id});
    // An id that matches nothing gives a null json, which get_goods turns into NOT_FOUND and
    // goods_by_code returns as it is.
    return records.empty() ? json() : records.front();
}

}  // namespace

// For alias "b" the condition reads b.cid IN (a recursive set); the set starts at the bound id and
// adds child categories through pid, limited to b's company.
std::string category_condition(std::string_view alias) {
    const std::string goods{alias};
    return goods +
           ".cid IN (WITH RECURSIVE sub(id) AS (SELECT ? UNION SELECT c.id FROM goods_categories c JOIN sub ON c.pid = sub.id "
           "WHERE c.company_id = " +
           goods + ".company_id) SELECT id FROM sub)";
}

list::Query goods_query(const Scope& scope, const Extensions& extensions, const json& request) {
    const auto& entity = price_view(scope).bid_price ? goods_entity : goods_entity_without_bid_sort;
    // A request that is not an object is replaced by an empty object before the query reads its
    // fields.
    list::Query query{entity, scope.company_id, request.is_object() ? request : json::object()};
    // With "simple" set, only goods with state 1 are listed.
    if (flag_field(request, "simple")) query.where("b.state = 1");
    for (const auto& condition : extensions.list_conditions) condition(scope, request, query);
    return query;
}

json list_goods(const Scope& scope, const Extensions& extensions, const json& request) {
    const auto query = goods_query(scope, extensions, request);
    const auto result = list::run(scope.db, query);
    std::vector<std::string> ids;
    // Only the ids come from the list run; the full records are loaded afterwards by records_of.
    for (const auto& row : result.rows) ids.push_back(row.value("_id", ""));
    return {{"data", records_of(scope, extensions, request, ids)}, {"total", result.total}};
}

Result<json> get_goods(const Scope& scope, const Extensions& extensions, const json& request) {
    auto record = one_record(scope, extensions, request, text_field(request, "goodsId"));
    if (record.is_null()) return Refusal{"NOT_FOUND", "商品不存在"};
    // A read for one variant names it, as its stock screens show it.
    const std::string sku_id = text_field(request, "goodsSkuId");
    // The loop does not stop at a match, so if several entries share the id the last one sets
    // sku_name; an empty goodsSkuId sets nothing.
    for (const auto& entry : record.value("sku_datas", json::array())) {
        if (!sku_id.empty() && text_field(entry, "_id") == sku_id) record["sku_name"] = text_field(entry, "name");
    }
    return record;
}

json goods_by_code(const Scope& scope, const Extensions& extensions, const json& request) {
    // goods_id_by_code checks the goods' own code first and then the price-entry codes.
    const auto id = goods_id_by_code(scope.db, scope.company_id, text_field(request, "code"));
    return id ? one_record(scope, extensions, request, *id) : json();
}

}  // namespace cloud::goods
