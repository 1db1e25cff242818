#pragma once
// The goods export: the chosen or filtered goods in the goods sheet's
// layout, a row per variant and unit, so the file imports back as it is.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/export/workbook.hpp"
#include "cloud/goods/goods_extensions.hpp"

namespace cloud::goods {

// The sheet of `request`: `ids` (the chosen goods), else the list filter.
// Purchase prices stay blank for a member who may not see them.
exporting::Table goods_sheet(const Scope& scope, const Extensions& extensions, const nlohmann::json& request);

// Writes `goods_sheet` where `destination` says and answers {fileUrl, fileName}.
Result<nlohmann::json> export_goods(const Scope& scope, const Extensions& extensions, const nlohmann::json& request,
                                    const exporting::Destination& destination);

}  // namespace cloud::goods
