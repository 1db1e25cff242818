#pragma once
// Stock warnings: goods whose stock left their thresholds, variants below
// zero, batches expired or about to, and the goods' threshold settings.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::stock {

// "listGoodsWarn": `type` "negative" gives a row per variant whose stock is
// below 0; else a row per goods with warnings on whose stock lies outside
// [min, max]. Totals over the caller's warehouses, or in `warehouseId`.
nlohmann::json list_goods_warnings(const Scope& scope, const nlohmann::json& request);

// "updateGoodsWarn": the thresholds of `goodsId`, or of every goods in
// `cateId` and the categories below it.
Outcome update_goods_warning(const Scope& scope, const nlohmann::json& request);

}  // namespace cloud::stock
