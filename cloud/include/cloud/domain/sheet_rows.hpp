#pragma once
// Spreadsheet imports name a failing row as the user sees it in the sheet:
// the client sends each row's number as `sheet_row` (blank rows it skipped
// keep their numbers); without it the row's index + 3, where the templates'
// data start.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud {

std::int64_t sheet_row(const nlohmann::json& row, std::size_t index);

// "数据校验错误：第【n】行，" before the refusal's message, its code kept.
Refusal at_sheet_row(std::int64_t row, const Refusal& refusal);

}  // namespace cloud
