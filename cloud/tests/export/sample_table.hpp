/*
 * Builds one fixed export table with six typed columns and three rows of edge cases. The rows hold
 * text starting with "=" or "@", leading zeros, a 13-digit code, a 40000-character string, Chinese
 * text, negative and large integers, and empty cells. Its row callback hands out the rows in order
 * and then reports the end.
 */
#pragma once
// The table the export checks write: text that looks like formulas or
// numbers, exact money, quantities and local times.
#include <string>

#include "cloud/export/workbook.hpp"

namespace cloud::exporting::testing {

inline Table sample_table() {
    static const std::vector<Row> rows{
        {std::string{"=1+1"}, std::string{"0012"}, std::int64_t{1234567}, std::int64_t{1500}, std::int64_t{1'797'168'800'020},
         std::int64_t{7}},
        {std::string{"@x"}, std::string{"6901234567890"}, std::int64_t{-5}, std::int64_t{1}, std::monostate{}, std::int64_t{-3}},
        {std::string(40000, 'a'), std::string{"中文"}, std::int64_t{9'007'199'254'740}, std::int64_t{0}, std::int64_t{0}, std::monostate{}},
    };
    // The cursor lives behind a shared pointer, so every copy of the callback advances the same
    // position. Each call to `sample_table` starts a fresh cursor at 0.
    auto next = std::make_shared<std::size_t>(0);
    return Table{"销售单[2026]",
                 {{"名称", ColumnKind::text},
                  {"编号", ColumnKind::text},
                  {"金额", ColumnKind::money},
                  {"数量", ColumnKind::quantity},
                  {"日期", ColumnKind::datetime},
                  {"行数", ColumnKind::integer}},
                 [next](Row& row) {
                     // After the third row, every later call answers false and leaves `row`
                     // untouched.
                     if (*next == rows.size()) return false;
                     row = rows[(*next)++];
                     return true;
                 }};
}

}  // namespace cloud::exporting::testing
