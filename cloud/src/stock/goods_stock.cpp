/*
 * Adds stock figures to goods answers, an optional list filter for goods with stock left, and
 * opening-stock booking after a goods save, by pushing three hooks into the goods module's
 * extension lists. Available stock is always remain_count minus holding_count, summed over stock
 * records, either over every warehouse or over the one named by warehouseId. Each goods record
 * gets a goods-level stock_num, and then its variant entries get theirs.
 */
#include "cloud/stock/goods_stock.hpp"

#include <map>

#include "cloud/json_fields.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/stock/stock_corrections.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

std::int64_t available(const Scope& scope, const std::string& goods_id, const std::string& warehouse_id) {
    // The `? = ''` test lets an empty warehouse_id match every warehouse. COALESCE turns "no
    // records" into 0, so goods that were never stocked read as 0 rather than NULL.
    auto row = scope.db.query(
        "SELECT COALESCE(SUM(remain_count - holding_count), 0) FROM stock_records WHERE company_id = ? AND goods_id = ? "
        "AND (? = '' OR warehouse_id = ?)",
        scope.company_id, goods_id, warehouse_id, warehouse_id);
    return row.next() ? row.integer(0) : 0;
}

// Stock is kept per variant, on the variant's base-unit entry: every entry
// of the variant, a larger unit's too, answers that variant's stock.
void add_variant_stock(const Scope& scope, const std::string& warehouse_id, json& record) {
    const auto entries = record.find("sku_datas");
    if (entries == record.end() || !entries->is_array()) return;
    const std::string base_unit = text_field(record, "unit");
    std::map<std::string, std::string> variant_of_name;
    for (const auto& entry : *entries) {
        const std::string name = text_field(entry, "name");
        // Only entries in the record's base unit map a name to a variant id. When two base-unit
        // entries share a name, the later one wins. Entries with an empty name are never mapped.
        if (!name.empty() && text_field(entry, "unit") == base_unit) variant_of_name[name] = text_field(entry, "_id");
    }
    if (variant_of_name.empty()) return;
    std::map<std::string, std::int64_t> stock;
    auto row = scope.db.query(
        "SELECT variant_id, SUM(remain_count - holding_count) FROM stock_records WHERE company_id = ? AND goods_id = ? "
        "AND (? = '' OR warehouse_id = ?) GROUP BY variant_id",
        scope.company_id, text_field(record, "_id"), warehouse_id, warehouse_id);
    while (row.next()) stock[row.text(0)] = row.integer(1);
    // This second pass walks every entry, in any unit. A variant with no stock record gets 0.
    for (auto& entry : *entries) {
        const auto variant = variant_of_name.find(text_field(entry, "name"));
        if (variant == variant_of_name.end()) continue;
        const auto found = stock.find(variant->second);
        entry["stock_num"] = money::to_json(money::Quantity{found == stock.end() ? 0 : found->second});
    }
}

void add_stock_num(const Scope& scope, const json& request, json& records) {
    const std::string warehouse_id = text_field(request, "warehouseId");
    for (auto& record : records) {
        if (!record.is_object() || !record.contains("_id")) continue;
        // This runs two queries per record, so a list of N goods costs 2·N round trips. `_id` is
        // read with get<std::string>, which throws if it is not a string.
        record["stock_num"] = money::to_json(money::Quantity{available(scope, record["_id"].get<std::string>(), warehouse_id)});
        add_variant_stock(scope, warehouse_id, record);
    }
}

// Leaves out goods with no stock left (in the warehouse when one is sent).
void filter_stock_empty(const Scope&, const json& request, list::Query& query) {
    if (!flag_field(request, "filterStockEmpty")) return;
    const std::string warehouse_id = text_field(request, "warehouseId");
    // The subquery correlates on the outer alias `b` for the goods row. Goods with no stock record
    // at all are excluded, as are goods whose summed availability is 0 or negative.
    query.where(
        "b.id IN (SELECT goods_id FROM stock_records WHERE company_id = b.company_id AND (? = '' OR warehouse_id = ?) GROUP BY goods_id "
        "HAVING SUM(remain_count - holding_count) > 0)",
        {warehouse_id, warehouse_id});
}

Outcome book_opening_stock(const Scope& scope, std::string_view goods_id, const json& data) {
    const auto rows = data.find("stock_datas");
    // Saves that carry no stock_datas book nothing and succeed.
    if (rows == data.end()) return done();
    return post_opening_stock(scope, goods_id, *rows);
}

}  // namespace

// The hooks run in the order the goods module walks these lists; each list gets exactly one entry
// here.
void extend_goods(goods::Extensions& extensions) {
    extensions.answer_fields.push_back(add_stock_num);
    extensions.list_conditions.push_back(filter_stock_empty);
    extensions.after_save.push_back(book_opening_stock);
}

}  // namespace cloud::stock
