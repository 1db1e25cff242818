#pragma once
// Corrections of the stock screens and the goods' opening stock: each
// books a kind 0 document (库存调整), so records always equal their flow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::stock {

// One record set to R and C: quantity in thousandths of the base unit, cost
// in tenths of a fen per base unit.
struct Correction {
    std::string goods_id{};
    std::string goods_sku_id{};
    // Names the record itself when set: a removed variant's record has no
    // entry left to name it by.
    std::string stock_id{};
    std::int64_t remain = 0;
    std::int64_t cost = 0;
};

// Books the corrections of one warehouse as one document; answers its id.
Result<std::string> save_correction(const Scope& scope, std::string_view warehouse_id, const std::vector<Correction>& corrections);

// "updateGoodsStock": the rows of `stockData` set R and C of their records.
Outcome update_goods_stock(const Scope& scope, const nlohmann::json& request);
// "updateGoodsCostPrice": the goods' unit cost, in every record of it;
// only under the moving average, which the other methods replace.
Outcome update_goods_cost_price(const Scope& scope, const nlohmann::json& request);

// "deleteGoods": sets to 0 the record of `stockId`, else those of the
// variant `goodsSkuId`, else every record of the goods, within
// `warehouseId` when sent; one document per warehouse. The records stay,
// their flow rows are what the flow and voids read.
Outcome clear_goods_stock(const Scope& scope, const nlohmann::json& request);

// A goods save's opening stock: rows with a quantity, while the goods has
// no stock anywhere, become one document per warehouse.
Outcome post_opening_stock(const Scope& scope, std::string_view goods_id, const nlohmann::json& rows);

}  // namespace cloud::stock
