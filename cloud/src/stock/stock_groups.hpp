#pragma once
// Stock records grouped per goods, variant or warehouse through the list
// engine, and the rows the stock screens read from a group.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/scope.hpp"
#include "cloud/list/entity.hpp"
#include "cloud/list/group.hpp"

namespace cloud::stock {

enum class StockGrouping { goods, sku, warehouse };

// Records as "b" with the goods "g"; joins, filters and sums as `grouped_stock` reads them.
const list::Entity& stock_records_entity();

// The goods' display fields of a group's select list, over "g".
std::string_view goods_columns();

// The groups of the records the request's filters (`warehouseId`, `goodsId`,
// `goodsSkuId`, `cid`, `keyword`) keep in the caller's warehouses, paged as
// it asks; `extra` names group conditions of the entity to apply ("negative").
// `narrow` adds an action's own conditions. A removed variant's record at 0
// is left out.
list::Grouped grouped_stock(const Scope& scope, nlohmann::json request, StockGrouping grouping,
                            const std::vector<std::string_view>& extra = {}, const std::function<void(list::Query&)>& narrow = {});

// The page the request asks for of goods or variant groups in key order:
// its keys and the group count read from the records' index first, then
// the groups of those keys only. A request that sorts or asks no page is
// grouped whole.
list::Grouped stock_page(const Scope& scope, nlohmann::json request, StockGrouping grouping);

// A group's figures: quantities in thousandths of the base unit, money in
// tenths of a fen; the unit cost is A/R, or the stored cost without stock.
struct StockFigures {
    std::int64_t remain = 0;
    std::int64_t holding = 0;
    std::int64_t cost_amount = 0;
    std::int64_t sales = 0;  // R × the variant's base 批发价
    std::int64_t cost = 0;
};
StockFigures figures_of(const nlohmann::json& group);

// A group as the stock lists read it: figures in fen and base units, the
// goods' display fields, costs and profit left out unless the caller may
// see costs. `warehouse_id` is the one warehouse the rows are of, or ''.
nlohmann::json stock_row(nlohmann::json group, StockGrouping grouping, std::string_view warehouse_id, bool show_cost);

}  // namespace cloud::stock
