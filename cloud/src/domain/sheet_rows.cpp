/*
 * Gives the spreadsheet row number an imported row came from, and prefixes refusals with it.
 */
#include "cloud/domain/sheet_rows.hpp"

#include <string>

#include "cloud/json/wire_values.hpp"

namespace cloud {

std::int64_t sheet_row(const nlohmann::json& row, std::size_t index) {
    const auto given = row.is_object() ? integer_value(row.value("sheet_row", nlohmann::json())) : std::nullopt;
    // A positive sheet_row sent with the row wins; otherwise the zero-based index plus 3 is used,
    // so the first row reports 3.
    return given && *given > 0 ? *given : static_cast<std::int64_t>(index) + 3;
}

Refusal at_sheet_row(std::int64_t row, const Refusal& refusal) {
    return {refusal.code, "数据校验错误：第【" + std::to_string(row) + "】行，" + refusal.message};
}

}  // namespace cloud
