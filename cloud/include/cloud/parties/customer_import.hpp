#pragma once
// The customer import: rows as the client maps them from the spreadsheet,
// upserted by code, all or nothing. Cells are only ever data.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::parties {

inline constexpr std::size_t max_import_rows = 1000;

// Refusals name the row's `sheet_row` (cloud/domain/sheet_rows.hpp).
// Answers the number of rows imported.
Result<std::int64_t> import_customers(const Scope& scope, const nlohmann::json& rows);

}  // namespace cloud::parties
