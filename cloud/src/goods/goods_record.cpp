/*
 * Turns a Goods and its price entries into the JSON record that reads return, and builds the unit
 * and price-range texts that are also stored with the goods. to_json copies the fields and formats
 * scales and stock thresholds with a divisor of 1000. Prices for the goods and for each entry go
 * through put_prices, which leaves out bid_price and cost_price when the PriceView does not allow
 * them. Each SkuData is rendered by sku_json under the same view.
 */
#include "cloud/goods/goods_record.hpp"

#include <algorithm>

#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::goods {
namespace {

using nlohmann::json;

// Money amounts are written at money::Amount::scale.
json fen(std::int64_t units) { return money::to_json(units, money::Amount::scale); }

// Tenths of a fen as yuan text: 12345 → "12.345".
std::string yuan_text(std::int64_t units) { return money::to_text(units, 3); }

// price, market_price and min_price are always written; bid_price and cost_price are written only
// when the view grants them.
void put_prices(json& target, const Prices& prices, std::int64_t cost_price, const PriceView& view) {
    target["price"] = fen(prices.price);
    target["market_price"] = fen(prices.market_price);
    target["min_price"] = fen(prices.min_price);
    if (view.bid_price) target["bid_price"] = fen(prices.bid_price);
    if (view.cost_price) target["cost_price"] = fen(cost_price);
}

// _id and sku_id both hold the entry id; scale uses the divisor 1000, the scale the rules give the
// base unit.
json sku_json(const SkuData& sku, const PriceView& view) {
    json entry{{"_id", sku.sku_id}, {"sku_id", sku.sku_id}, {"name", sku.name},
               {"skus", sku.skus},  {"unit", sku.unit},     {"scale", money::to_json(sku.scale, 1000)},
               {"code", sku.code},  {"img", sku.img},       {"zsort", sku.zsort}};
    put_prices(entry, sku.prices, sku.cost_price, view);
    return entry;
}

json unit_list_json(const Goods& goods) {
    json units = json::array();
    for (const auto& unit : goods.unit_list) {
        json entry{{"unit", unit.unit}, {"scale", money::to_json(unit.scale, 1000)}};
        // The first unit is the base unit, because normalise puts it first, so it gets no
        // conversion text.
        if (&unit != &goods.unit_list.front()) entry["desc"] = unit_desc_of(unit, goods.unit);
        units.push_back(std::move(entry));
    }
    return units;
}

json spec_list_json(const Goods& goods) {
    json specs = json::array();
    for (const auto& spec : goods.spec_list) specs.push_back({{"name", spec.name}, {"code", spec.code}, {"values", spec.values}});
    return specs;
}

}  // namespace

// Gives "(=" followed by the scale as three-decimal text, the base unit and ")".
std::string unit_desc_of(const GoodsUnit& unit, const std::string& base) { return "(=" + money::to_text(unit.scale, 3) + base + ")"; }

// Units are joined with " / ", and every unit after the first is followed by its conversion to the
// base unit.
std::string Goods::unit_desc() const {
    std::string text;
    for (const auto& entry : unit_list) {
        if (!text.empty()) text += " / ";
        text += entry.unit;
        if (&entry != &unit_list.front()) text += unit_desc_of(entry, unit);
    }
    return text;
}

// Only entries in the base unit count. With no such entries the text is empty, equal prices give
// one value, and otherwise the text is "low~high". For example, two entries at 12345 give
// "12.345".
std::string Goods::price_range_text() const {
    std::vector<std::int64_t> prices;
    for (const auto& sku : sku_datas) {
        if (sku.unit == unit) prices.push_back(sku.prices.price);
    }
    if (prices.empty()) return {};
    const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
    if (*low == *high) return yuan_text(*low);
    return yuan_text(*low) + "~" + yuan_text(*high);
}

json to_json(const Goods& goods, const PriceView& view) {
    // stock_datas is always an empty array here, and sku_count counts the entries of every unit.
    json record{{"_id", goods.id},
                {"code", goods.code},
                {"name", goods.name},
                {"state", goods.state},
                {"cid", goods.cid()},
                {"cids", goods.cids},
                {"cid_names", goods.cid_names},
                {"imgs", goods.imgs},
                {"img", goods.img()},
                {"remark", goods.remark},
                {"unit", goods.unit},
                {"unit_list", unit_list_json(goods)},
                {"unit_desc", goods.unit_desc()},
                {"spec", goods.spec},
                {"spec_list", spec_list_json(goods)},
                {"price_range_text", goods.price_range_text()},
                {"brand_id", goods.brand_id},
                {"brand_name", goods.brand_name},
                {"supplier_id", goods.supplier_id},
                {"supplier_name", goods.supplier_name},
                {"producer", goods.producer},
                {"weight", goods.weight},
                {"volume", goods.volume},
                {"warranty", goods.warranty},
                {"desc", goods.desc},
                {"sku_count", goods.sku_datas.size()},
                {"sku_diff_price", goods.sku_diff_price},
                {"stock_datas", json::array()},
                {"sales_unit", goods.sales_unit},
                {"purchase_unit", goods.purchase_unit},
                {"stock_unit", goods.stock_unit},
                {"trace_type", goods.trace_type},
                {"sn_trace", goods.sn_trace()},
                {"bn_trace", goods.bn_trace()},
                {"stock_warning_enable", goods.warning.enabled != 0},
                {"stock_threshold_max", money::to_json(goods.warning.threshold_max, 1000)},
                {"stock_threshold_min", money::to_json(goods.warning.threshold_min, 1000)},
                {"bn_warning", goods.warning.bn_warning},
                {"create_time", goods.create_time},
                {"update_time", goods.update_time}};
    // Goods-level prices come from goods_prices() together with the goods' own cost_price.
    put_prices(record, goods.goods_prices(), goods.cost_price, view);
    json skus = json::array();
    for (const auto& sku : goods.sku_datas) skus.push_back(sku_json(sku, view));
    record["sku_datas"] = std::move(skus);
    return record;
}

}  // namespace cloud::goods
