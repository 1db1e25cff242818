#pragma once
// The customer export: the chosen customers (`ids`), else those of the list
// filter, within what the member may see, laid out as the import template
// so the file imports back.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/export/workbook.hpp"

namespace cloud::parties {

// The sheet's cells below the titles, one text per column of the template.
std::vector<std::vector<std::string>> customer_export_rows(const Scope& scope, const nlohmann::json& request);

Result<nlohmann::json> export_customers(const Scope& scope, const nlohmann::json& request, const exporting::Destination& destination);

}  // namespace cloud::parties
