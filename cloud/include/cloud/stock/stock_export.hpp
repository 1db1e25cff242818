#pragma once
// The stock query's export: its rows per goods as a sheet.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/export/workbook.hpp"

namespace cloud::stock {

// "exportGoods": the goods of `ids` when sent, else those the filters keep.
Result<nlohmann::json> export_goods_stock(const Scope& scope, const nlohmann::json& request, const exporting::Destination& destination);

}  // namespace cloud::stock
