#pragma once
// The trading documents' export: the chosen documents (`ordersIds`), else
// those of the list filter, within what the member may read. A row per
// document, or with `hasDetail` a row per goods line under its document's
// figures; cost and profit with `hasCostProfit` for administrators of the
// sales kinds only.
#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/export/workbook.hpp"

namespace cloud::documents {

exporting::Table orders_sheet(const Scope& scope, const Kind& kind, const nlohmann::json& request);

// Writes `orders_sheet` where `destination` says and answers {fileUrl, fileName}.
Result<nlohmann::json> export_orders(const Scope& scope, const Kind& kind, const nlohmann::json& request,
                                     const exporting::Destination& destination);

}  // namespace cloud::documents
