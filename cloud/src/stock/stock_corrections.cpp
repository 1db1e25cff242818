/*
 * Turns requests that set stock quantities or costs directly into correction documents. Each
 * request is split by warehouse, and each warehouse group is saved through save_correction as its
 * own document. Stock edits, moving-average cost changes, stock clearing and opening stock after a
 * goods save all build Correction values from request rows or from existing stock records. They
 * all share the same grouping and saving path. Figures are read as scaled integers at the decimals
 * of Quantity or Amount before any check on their sign.
 */
#include "cloud/stock/stock_corrections.hpp"

#include <map>

#include "cloud/json_fields.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "stock_valuation.hpp"
#include "variant_filter.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// Warehouses in the order the rows first name them.
using ByWarehouse = std::vector<std::pair<std::string, std::vector<Correction>>>;

// This is a linear scan over the groups found so far. It keeps both the first-seen warehouse order
// and the row order within each warehouse.
void add(ByWarehouse& groups, const std::string& warehouse_id, Correction correction) {
    for (auto& [id, corrections] : groups) {
        if (id == warehouse_id) {
            corrections.push_back(std::move(correction));
            return;
        }
    }
    groups.push_back({warehouse_id, {std::move(correction)}});
}

Outcome save_groups(const Scope& scope, const ByWarehouse& groups) {
    for (const auto& [warehouse_id, corrections] : groups) {
        // Groups are saved in order. The first refusal is returned, and the groups after it are
        // not attempted.
        if (auto saved = save_correction(scope, warehouse_id, corrections); !saved) return saved.refusal();
    }
    return done();
}

Result<std::int64_t> figure(const json& row, std::string_view key, int decimals, std::string_view label) {
    // A missing key reads as 0, so an absent cost or quantity is valid. The label is handed to
    // read_scaled for its refusal.
    return money::read_scaled(row.contains(key) ? row[key] : json(0), decimals, label);
}

bool has_stock(const Scope& scope, std::string_view goods_id) {
    // The goods counts as having stock when any record has nonzero remain, or when any line sits
    // on a non-voided stock order, even one whose stock is now back at 0. LIMIT ends the union at
    // the first hit.
    auto row = scope.db.query(
        "SELECT 1 FROM stock_records WHERE company_id = ? AND goods_id = ? AND remain_count <> 0 UNION ALL "
        "SELECT 1 FROM stock_order_lines l JOIN stock_orders o ON o.id = l.orders_id WHERE l.company_id = ? AND l.goods_id = ? "
        "AND o.voided = 0 LIMIT 1",
        scope.company_id, goods_id, scope.company_id, goods_id);
    return row.next();
}

// The base entry of the row's variant; '' for goods without variants.
std::string variant_of(const Scope& scope, std::string_view goods_id, const json& row) {
    const std::string name = text_field(row, "name");
    if (name.empty()) return {};
    auto entry = scope.db.query(
        "SELECT s.id FROM goods_skus s JOIN goods g ON g.id = s.goods_id WHERE s.goods_id = ? AND s.company_id = ? AND s.unit = g.unit "
        "AND s.name = ?",
        goods_id, scope.company_id, name);
    return entry.next() ? entry.text(0) : std::string{};
}

bool goods_exists(const Scope& scope, std::string_view goods_id) {
    auto goods = scope.db.query("SELECT 1 FROM goods WHERE id = ? AND company_id = ?", goods_id, scope.company_id);
    return goods.next();
}

}  // namespace

Outcome update_goods_stock(const Scope& scope, const json& request) {
    const std::string goods_id = text_field(request, "goodsId");
    const auto rows = request.find("stockData");
    // An empty goodsId, or a stockData that is missing, not an array or empty, is refused before
    // any row is read.
    if (goods_id.empty() || rows == request.end() || !rows->is_array() || rows->empty()) return Refusal{"INVALID_PARAM", "参数错误"};
    ByWarehouse groups;
    for (const auto& row : *rows) {
        if (!row.is_object()) return Refusal{"INVALID_PARAM", "参数错误"};
        auto remain = figure(row, "remain_count", money::Quantity::decimals, "库存量");
        if (!remain) return remain.refusal();
        auto cost = figure(row, "cost_price", money::Amount::decimals, "成本价");
        if (!cost) return cost.refusal();
        if (*cost < 0) return Refusal{"INVALID_PARAM", "成本价不能小于 0"};
        std::string warehouse_id = text_field(row, "warehouse_id");
        // A row without its own warehouse_id falls back to the request's warehouseId. Rows with
        // neither are grouped under '' and refused later when that warehouse is checked. A
        // negative remain is let through here and refused per correction in book_correction.
        if (warehouse_id.empty()) warehouse_id = text_field(request, "warehouseId");
        add(groups, warehouse_id, {goods_id, text_field(row, "sku_id"), text_field(row, "stock_id"), *remain, *cost});
    }
    return save_groups(scope, groups);
}

Outcome update_goods_cost_price(const Scope& scope, const json& request) {
    const std::string goods_id = text_field(request, "goodsId");
    auto cost = figure(request, "costPrice", money::Amount::decimals, "成本价");
    if (!cost) return cost.refusal();
    if (*cost < 0) return Refusal{"INVALID_PARAM", "成本价不能小于 0"};
    if (!goods_exists(scope, goods_id)) return Refusal{"NOT_FOUND", "商品不存在"};
    // Only the moving-average method lets the cost be set by hand. The two other methods each get
    // their own refusal.
    if (const auto method = cost_method(scope); method != CostMethod::moving_average) {
        return Refusal{"COST_METHOD", method == CostMethod::last_purchase ? "当前成本计算方式为最后进货价，不能修改成本价"
                                                                          : "当前成本计算方式为固定成本价，请在商品资料中修改进货价"};
    }
    ByWarehouse groups;
    auto record = scope.db.query(
        "SELECT warehouse_id, id, remain_count FROM stock_records WHERE company_id = ? AND goods_id = ? ORDER BY warehouse_id, variant_id",
        scope.company_id, goods_id);
    while (record.next()) add(groups, record.text(0), {goods_id, "", record.text(1), record.integer(2), *cost});
    if (auto saved = save_groups(scope, groups); !saved) return saved;
    // The goods row is written only after every warehouse group saved. A refusal returns before
    // it, leaving cost_price unchanged.
    scope.db.run("UPDATE goods SET cost_price = ? WHERE id = ? AND company_id = ?", *cost, goods_id, scope.company_id);
    return done();
}

Outcome clear_goods_stock(const Scope& scope, const json& request) {
    const std::string goods_id = text_field(request, "goodsId");
    if (!goods_exists(scope, goods_id)) return Refusal{"NOT_FOUND", "商品不存在"};
    const std::string stock_id = text_field(request, "stockId");
    // A stock_id picks one record and overrides any goodsSkuId. The sku filter applies only when
    // no stock_id is sent.
    const std::string sku_id = stock_id.empty() ? text_field(request, "goodsSkuId") : std::string{};
    const std::string warehouse_id = text_field(request, "warehouseId");
    auto record =
        scope.db.query(std::string{"SELECT b.warehouse_id, b.id, b.cost_price FROM stock_records b WHERE b.company_id = ? AND "
                                   "b.goods_id = ? AND b.remain_count <> 0 AND (? = '' OR b.id = ?) AND (? = '' OR "
                                   "b.warehouse_id = ?) AND (? = '' OR "} +
                           exact_variant_condition + ") ORDER BY b.warehouse_id, b.variant_id",
                       scope.company_id, goods_id, stock_id, stock_id, warehouse_id, warehouse_id, sku_id, sku_id, sku_id, sku_id);
    ByWarehouse groups;
    while (record.next()) add(groups, record.text(0), {goods_id, "", record.text(1), 0, record.integer(2)});
    return save_groups(scope, groups);
}

Outcome post_opening_stock(const Scope& scope, std::string_view goods_id, const json& rows) {
    // Opening stock is booked only once. If the goods already has stock or any live movement, the
    // rows are ignored without refusal.
    if (!rows.is_array() || rows.empty() || has_stock(scope, goods_id)) return done();
    ByWarehouse groups;
    for (const auto& row : rows) {
        if (!row.is_object()) continue;
        auto quantity = figure(row, "stock_num", money::Quantity::decimals, "期初库存数量");
        if (!quantity) return quantity.refusal();
        // Non-object rows and rows with a quantity of 0 or less are skipped rather than refused. A
        // bad cost is checked only on rows that will book.
        if (*quantity <= 0) continue;
        auto cost = figure(row, "cost_price", money::Amount::decimals, "期初成本价");
        if (!cost) return cost.refusal();
        if (*cost < 0) return Refusal{"INVALID_PARAM", "期初成本价不能小于 0"};
        // The stock_id is left empty, so correction_target resolves the record from the variant's
        // base entry in the row's warehouse. An empty warehouse_id is refused when that group is
        // saved.
        add(groups, text_field(row, "warehouse_id"), {std::string{goods_id}, variant_of(scope, goods_id, row), "", *quantity, *cost});
    }
    return save_groups(scope, groups);
}

}  // namespace cloud::stock
