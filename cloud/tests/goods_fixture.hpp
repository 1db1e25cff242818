#pragma once
// Goods records for the goods tests: a database with two companies and
// small builders of what the editor sends.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_store.hpp"
#include "masterdata_fixture.hpp"

namespace cloud::testing {

// A price entry as the editor sends it, prices in fen.
inline nlohmann::json entry(const std::string& unit, double price, const std::vector<std::string>& skus = {}) {
    std::string name;
    for (const auto& value : skus) name += (name.empty() ? "" : "/") + value;
    const double half = std::floor(price * 5) / 10;
    return {{"unit", unit},          {"name", name},   {"skus", skus},     {"price", price},
            {"market_price", price}, {"min_price", 0}, {"bid_price", half}};
}

// 可乐 in 瓶 alone, without properties.
inline nlohmann::json bottle() {
    return {{"name", "可乐"}, {"unit", "瓶"}, {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}}}, {"sku_datas", {entry("瓶", 250)}}};
}

class GoodsDatabase : public MasterDataDatabase {
protected:
    Scope scope(const std::string& company = "c1") { return {db, company, "u1", nullptr, 1'800'000'000'000}; }

    Result<std::string> save(const nlohmann::json& data, const std::string& id = {}, const std::string& company = "c1") {
        return goods::save_goods(scope(company), extensions, id, data);
    }

    goods::Goods load(const std::string& id, const std::string& company = "c1") {
        auto goods = goods::load_goods(db, company, id);
        EXPECT_TRUE(goods.has_value());
        return goods.value_or(goods::Goods{});
    }

    nlohmann::json answer(const std::string& id) { return goods::to_json(load(id), {}); }

    std::int64_t count(const std::string& table) {
        auto row = db.query("SELECT COUNT(*) FROM " + table);
        return row.next() ? row.integer(0) : -1;
    }

    goods::Extensions extensions{};
};

}  // namespace cloud::testing
