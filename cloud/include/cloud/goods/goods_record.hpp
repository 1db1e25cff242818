#pragma once
// A goods record as the goods rules see it: figures as whole numbers
// (money in tenths of a fen, scales in thousandths), lists as values.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud::goods {

struct GoodsUnit {
    std::string unit;
    std::int64_t scale = 1000;  // thousandths of the base unit
};

struct GoodsSpec {
    std::string name;
    std::string code;
    std::vector<std::string> values;
};

struct Prices {
    std::int64_t price = 0;         // 批发价
    std::int64_t market_price = 0;  // 零售价
    std::int64_t min_price = 0;     // 最低售价
    std::int64_t bid_price = 0;     // 进货价

    bool operator==(const Prices&) const = default;
};

struct SkuData {
    std::string sku_id;  // empty until the cloud gives one
    std::string name;
    std::vector<std::string> skus;
    std::string unit;
    std::int64_t scale = 1000;
    Prices prices;
    std::int64_t cost_price = 0;
    std::string code;
    std::string img;
    std::int64_t zsort = 0;

    bool operator==(const SkuData&) const = default;
};

// Kept through the stock warning actions, never through a goods save.
struct StockWarning {
    std::int64_t enabled = 0;
    std::int64_t threshold_max = 0;
    std::int64_t threshold_min = 0;
    std::int64_t bn_warning = 0;
};

struct Goods {
    std::string id;
    std::string code;
    std::string name;
    std::int64_t state = 1;
    std::vector<std::string> cids;
    std::vector<std::string> cid_names;
    std::vector<std::string> imgs;
    std::string remark;
    std::string unit;
    std::vector<GoodsUnit> unit_list;
    std::string spec;
    std::vector<GoodsSpec> spec_list;
    std::int64_t cost_price = 0;
    std::string brand_id;
    std::string brand_name;
    std::string supplier_id;
    std::string supplier_name;
    std::string producer;
    double weight = 0;
    double volume = 0;
    std::int64_t warranty = 0;
    std::string desc;
    bool sku_diff_price = false;
    std::vector<SkuData> sku_datas;
    std::string sales_unit;
    std::string purchase_unit;
    std::string stock_unit;
    std::int64_t trace_type = 0;
    StockWarning warning;
    std::string create_uid;
    std::int64_t create_time = 0;
    std::int64_t update_time = 0;

    // Derived at every save.
    std::string cid() const { return cids.empty() ? std::string{} : cids.back(); }
    std::string img() const { return imgs.empty() ? std::string{} : imgs.front(); }
    std::string unit_desc() const;
    std::string price_range_text() const;
    Prices goods_prices() const { return sku_datas.empty() ? Prices{} : sku_datas.front().prices; }
    bool sn_trace() const { return trace_type == 1 || trace_type == 3; }
    bool bn_trace() const { return trace_type == 2 || trace_type == 3; }
};

// "(=12瓶)" for a further unit of scale 12 over 瓶.
std::string unit_desc_of(const GoodsUnit& unit, const std::string& base);

// Which purchase and cost figures the caller may see: a member without
// them gets answers and exports without them.
struct PriceView {
    bool bid_price = true;
    bool cost_price = true;
    // Costs and incoming stock prices are purchase prices as well.
    bool purchase_and_cost() const { return bid_price && cost_price; }
};

// The record as the client reads it, in fen.
nlohmann::json to_json(const Goods& goods, const PriceView& view);

}  // namespace cloud::goods
