#pragma once
// Spreadsheet exports: every export action hands its title, columns and rows
// to `write_export`, which stores the workbook and answers where it is.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/export/place.hpp"

namespace cloud::exporting {

enum class ColumnKind {
    text,  // always a string cell, never a formula
    integer,
    money,     // int64 tenths of a fen, shown in yuan
    quantity,  // int64 thousandths of a unit
    datetime,  // int64 ms since the epoch, shown in local time
};

struct Column {
    std::string title;
    ColumnKind kind = ColumnKind::text;
};

// A text column takes a string; the others an int64. Empty leaves the cell blank.
using Cell = std::variant<std::monostate, std::string, std::int64_t>;
using Row = std::vector<Cell>;

struct Table {
    std::string title;  // the sheet's name and the offered file name
    std::vector<Column> columns;
    // Called once per row in order until it answers false; rows are written
    // as they come, so a large export never sits in memory.
    std::function<bool(Row&)> next_row;
    // A line above the column titles, as import templates carry; empty: none.
    std::string note{};
};

struct Destination {
    std::filesystem::path storage_root;
    // The storage listener's base address, e.g. "https://127.0.0.1:8791".
    std::string public_base;
    std::string company_id;
    std::int64_t now_ms = 0;
};

inline Destination destination_in(const Place& place, std::string company_id, std::int64_t now_ms) {
    return {place.storage_root, place.public_base ? place.public_base() : std::string{}, std::move(company_id), now_ms};
}

// Longest text a cell holds.
inline constexpr std::size_t max_cell_chars = 32767;
// Export files older than this are removed when the company's next one is written.
inline constexpr std::int64_t export_file_lifetime_ms = 24LL * 60 * 60 * 1000;

// Writes export-file/<company>/<random>.xlsx and answers {fileUrl, fileName}.
// Any failure of the writer refuses: no address of a broken file is handed out.
Result<nlohmann::json> write_export(const Destination& destination, const Table& table);

// Text cut to `max_cell_chars` characters, never inside a UTF-8 sequence.
std::string cell_text(std::string_view text);

}  // namespace cloud::exporting
