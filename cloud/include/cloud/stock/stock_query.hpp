#pragma once
// The stock query screens' reads: stock per goods, per variant and per
// warehouse, a goods' variants in one warehouse, and its flow. Totals run
// over every warehouse unless `warehouseId` is sent, rows only over the
// caller's warehouses; costs follow what the caller may see.
#include <nlohmann/json.hpp>

#include "cloud/domain/scope.hpp"

namespace cloud::stock {

// "listGoods": {data, total} of a row per goods.
nlohmann::json list_goods_stock(const Scope& scope, const nlohmann::json& request);
// "listGoodsSkus": a row per goods variant.
nlohmann::json list_sku_stock(const Scope& scope, const nlohmann::json& request);
// "getGoodsStockData": a row per warehouse of `goodsId` (and `goodsSkuId`).
nlohmann::json warehouse_stock(const Scope& scope, const nlohmann::json& request);
// "getGoodsSkuStockData": a row per variant of `goodsId` with a record;
// with `allSku` the variants without one too (`stock_id` "").
nlohmann::json variant_stock(const Scope& scope, const nlohmann::json& request);
// "listGoodsStream": the movements of live documents, newest first, each
// with the stock its record held after it.
nlohmann::json list_goods_flow(const Scope& scope, const nlohmann::json& request);

}  // namespace cloud::stock
