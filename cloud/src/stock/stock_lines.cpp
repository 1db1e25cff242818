/*
 * Turns a stock line into a ResolvedLine by checking it against its goods. The line's unit must
 * appear in the goods' unit list, which gives the scale. A variant is mapped to the base-unit
 * entry with the same name. Count and price are checked, and the count is converted to thousandths
 * of the base unit. resolve_line loads one goods, while goods_by_id loads many at once for callers
 * that then use resolve_loaded.
 */
#include "stock_lines.hpp"

#include <algorithm>

#include "cloud/goods/goods_store.hpp"
#include "cloud/money/arithmetic.hpp"

namespace cloud::stock {
namespace {

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Linear search over every entry in any unit; nullptr when the id is absent.
const goods::SkuData* entry_of(const goods::Goods& goods, const std::string& sku_id) {
    for (const auto& entry : goods.sku_datas) {
        if (entry.sku_id == sku_id) return &entry;
    }
    return nullptr;
}

// An entry in the goods' base unit with the given name. An empty name finds the entry of goods
// without variants.
const goods::SkuData* base_entry(const goods::Goods& goods, const std::string& name) {
    for (const auto& entry : goods.sku_datas) {
        if (entry.unit == goods.unit && entry.name == name) return &entry;
    }
    return nullptr;
}

// Goods have variants when any base-unit entry carries a name.
bool has_variants(const goods::Goods& goods) {
    for (const auto& entry : goods.sku_datas) {
        if (entry.unit == goods.unit && !entry.name.empty()) return true;
    }
    return false;
}

}  // namespace

Refusal traced_goods(std::string_view goods_name) {
    return invalid("【" + std::string{goods_name} + "】为批次或序列号商品，请通过出入库单调整库存");
}

Result<ResolvedLine> resolve_line(const Scope& scope, const StockLine& line, bool from_source) {
    auto goods = goods::load_goods(scope.db, scope.company_id, line.goods_id);
    if (!goods) return invalid("商品不存在");
    return resolve_loaded(*goods, line, from_source);
}

// Ids are sorted and deduplicated, then read 500 per query. Ids with no goods are simply missing
// from the map.
std::map<std::string, goods::Goods> goods_by_id(const Scope& scope, std::vector<std::string> ids) {
    constexpr std::size_t batch = 500;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::map<std::string, goods::Goods> found;
    for (std::size_t start = 0; start < ids.size(); start += batch) {
        const std::vector<std::string> part(ids.begin() + start, ids.begin() + std::min(ids.size(), start + batch));
        for (auto& goods : goods::load_goods_list(scope.db, scope.company_id, part)) found.emplace(goods.id, std::move(goods));
    }
    return found;
}

Result<ResolvedLine> resolve_loaded(const goods::Goods& loaded, const StockLine& line, bool from_source) {
    const auto* goods = &loaded;
    const std::string label = "【" + goods->name + "】";
    ResolvedLine resolved{.goods = *goods};
    bool unit_found = false;
    // The loop does not stop at a match, so a unit listed twice takes the last scale.
    for (const auto& unit : goods->unit_list) {
        if (unit.unit == line.goods_unit) {
            resolved.unit_scale = unit.scale;
            unit_found = true;
        }
    }
    if (!unit_found) return invalid(label + "的单位不存在：" + line.goods_unit);
    if (has_variants(*goods)) {
        // The line's sku may be an entry of any unit. Its name selects the base-unit entry, so the
        // stored variant id is always the base one.
        const auto* entry = entry_of(*goods, line.goods_sku_id);
        const auto* base = entry ? base_entry(*goods, entry->name) : nullptr;
        if (!base) return invalid(label + "请选择商品规格");
        resolved.variant_id = base->sku_id;
        resolved.variant_name = base->name;
        resolved.bid_price = base->prices.bid_price;
    } else {
        // Without variants the sku id is optional, but a given one must exist.
        if (!line.goods_sku_id.empty() && !entry_of(*goods, line.goods_sku_id)) return invalid(label + "的规格不存在");
        const auto* base = base_entry(*goods, "");
        resolved.bid_price = base ? base->prices.bid_price : goods->goods_prices().bid_price;
    }
    if (line.goods_cnt.units == 0) return invalid(label + "数量不能为0");
    // Negative counts are accepted only when the line comes from a source document.
    if (line.goods_cnt.units < 0 && !from_source) return invalid(label + "数量不能小于0");
    if (line.goods_price.units < 0) return invalid(label + "单价不能小于0");
    // Computed in 128 bits: 2500 of a unit with scale 12000 gives 2500 × 12000 / 1000 = 30000
    // thousandths of the base unit. An empty quotient is reported as overflow.
    const auto base = money::rounded_quotient(static_cast<__int128>(line.goods_cnt.units) * resolved.unit_scale, 1000);
    if (!base) return money::overflow("数量");
    resolved.base_count = *base;
    return resolved;
}

}  // namespace cloud::stock
