/*
 * Writes a Table to an xlsx file with libxlsxwriter and returns its public URL and download name.
 * Notes, if any, fill a merged wrapped row 0, column titles follow, and rows are pulled one at a
 * time through next_row. In constant-memory mode, rows must be written in increasing order. The
 * file is written under a hidden .part name and renamed into place. Old exports in the company
 * folder are pruned on every call.
 */
#include "cloud/export/workbook.hpp"

#include <chrono>
#include <ctime>
#include <memory>

#include <xlsxwriter.h>

#include "cloud/crypto/random.hpp"
#include "cloud/local_time.hpp"

namespace cloud::exporting {
namespace {

const Refusal export_failed{"EXPORT_FAILED", "导出失败，请稍后重试"};

// Closes the workbook if an early return drops the handle. write_export releases the handle before
// its own close, so it is not closed twice.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook) workbook_close(workbook);
    }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookCloser>;

struct Formats {
    lxw_format* notes;
    lxw_format* header;
    lxw_format* money;
    lxw_format* datetime;
};

lxw_datetime local_datetime(std::int64_t ms) {
    const std::tm local = local_time(ms);
    // Year and month are converted to the library's full year and 1-based month; milliseconds go
    // into the seconds fraction, so 1500 ms gives sec + 0.5.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec + static_cast<double>(ms % 1000) / 1000.0};
}

lxw_error write_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, ColumnKind kind, const Cell& cell, const Formats& formats) {
    // An empty cell writes nothing and leaves the cell blank.
    if (std::holds_alternative<std::monostate>(cell)) return LXW_NO_ERROR;
    if (const auto* text = std::get_if<std::string>(&cell)) {
        // write_string keeps "=1+1" and "0012" as the text they are.
        return worksheet_write_string(sheet, row, column, cell_text(*text).c_str(), nullptr);
    }
    const std::int64_t value = std::get<std::int64_t>(cell);
    switch (kind) {
        // Amounts are held in thousandths: 12345 becomes 12.345, shown as 12.345, and 12000 shows
        // as 12.00.
        case ColumnKind::money: return worksheet_write_number(sheet, row, column, static_cast<double>(value) / 1000.0, formats.money);
        case ColumnKind::quantity: return worksheet_write_number(sheet, row, column, static_cast<double>(value) / 1000.0, nullptr);
        case ColumnKind::datetime: {
            lxw_datetime when = local_datetime(value);
            return worksheet_write_datetime(sheet, row, column, &when, formats.datetime);
        }
        // A number in a text column is written as its digits in a string cell.
        case ColumnKind::text: return worksheet_write_string(sheet, row, column, std::to_string(value).c_str(), nullptr);
        case ColumnKind::integer: break;
    }
    return worksheet_write_number(sheet, row, column, static_cast<double>(value), nullptr);
}

// Sheet names may not hold []:*?/\ and are at most 31 characters.
std::string sheet_name_of(const std::string& title) {
    std::string name;
    std::size_t characters = 0;
    // Counts UTF-8 characters by their lead byte and stops at 31, replacing each forbidden
    // character with "_", so "a/b" becomes "a_b". An empty title becomes "Sheet1".
    for (std::size_t i = 0; i < title.size() && characters < 31; ++characters) {
        const auto lead = static_cast<unsigned char>(title[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string piece = title.substr(i, length);
        name += piece.find_first_of("[]:*?/\\") == std::string::npos ? piece : "_";
        i += length;
    }
    return name.empty() ? "Sheet1" : name;
}

void remove_old_exports(const std::filesystem::path& folder, std::int64_t now_ms) {
    std::error_code error;
    // Errors are collected in error and ignored, so a failed listing or removal never fails the
    // export.
    for (const auto& entry : std::filesystem::directory_iterator{folder, error}) {
        if (!entry.is_regular_file(error)) continue;
        const auto written = std::chrono::file_clock::to_sys(entry.last_write_time(error));
        const auto age_ms = now_ms - std::chrono::duration_cast<std::chrono::milliseconds>(written.time_since_epoch()).count();
        if (age_ms > export_file_lifetime_ms) std::filesystem::remove(entry.path(), error);
    }
}

// The notes in one wrapped cell across the sheet's columns, tall enough for its lines.
lxw_error write_notes(lxw_worksheet* sheet, const Table& table, lxw_format* format) {
    std::string text;
    for (const auto& line : table.notes) text += (text.empty() ? "" : "\n") + line;
    // With zero or one column the notes go in cell A1, because a merge needs a range of more than
    // one cell.
    const lxw_col_t last = table.columns.empty() ? 0 : static_cast<lxw_col_t>(table.columns.size() - 1);
    // Each note line gets 16 points plus 8 of padding, so three lines make a 56-point row.
    const lxw_error height = worksheet_set_row(sheet, 0, 16.0 * static_cast<double>(table.notes.size()) + 8, nullptr);
    if (height != LXW_NO_ERROR) return height;
    if (last == 0) return worksheet_write_string(sheet, 0, 0, cell_text(text).c_str(), format);
    return worksheet_merge_range(sheet, 0, 0, 0, last, cell_text(text).c_str(), format);
}

lxw_error write_table(lxw_workbook* workbook, const Table& table) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheet_name_of(table.title).c_str());
    Formats formats{workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook),
                    workbook_add_format(workbook)};
    if (!sheet || !formats.notes || !formats.header || !formats.money || !formats.datetime) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    format_set_text_wrap(formats.notes);
    format_set_bold(formats.header);
    format_set_num_format(formats.money, "#,##0.00#");
    format_set_num_format(formats.datetime, "yyyy-mm-dd hh:mm:ss");
    // With notes present, column titles move to row 1 and data to row 2.
    const lxw_row_t title_row = table.notes.empty() ? 0 : 1;
    if (title_row == 1) {
        const lxw_error error = write_notes(sheet, table, formats.notes);
        if (error != LXW_NO_ERROR) return error;
    }
    for (lxw_col_t column = 0; column < table.columns.size(); ++column) {
        const lxw_error error =
            worksheet_write_string(sheet, title_row, column, cell_text(table.columns[column].title).c_str(), formats.header);
        if (error != LXW_NO_ERROR) return error;
    }
    Row row;
    // The loop stops when next_row is unset or returns false. Cells beyond the columns are
    // dropped, and missing cells stay blank.
    for (lxw_row_t index = title_row + 1; table.next_row && table.next_row(row); ++index) {
        for (lxw_col_t column = 0; column < table.columns.size() && column < row.size(); ++column) {
            const lxw_error error = write_cell(sheet, index, column, table.columns[column].kind, row[column], formats);
            if (error != LXW_NO_ERROR) return error;
        }
        // Cleared so each call to next_row starts from an empty row.
        row.clear();
    }
    return LXW_NO_ERROR;
}

}  // namespace

std::string cell_text(std::string_view text) {
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size() && characters < max_cell_chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ++characters;
    }
    // std::min guards the case where the last lead byte claims more bytes than remain.
    return std::string{text.substr(0, std::min(i, text.size()))};
}

Result<nlohmann::json> write_export(const Destination& destination, const Table& table) {
    // The random name keeps concurrent exports for one company from colliding.
    const std::string relative = "export-file/" + destination.company_id + "/" + crypto::random_hex(16) + ".xlsx";
    const auto folder = destination.storage_root / "export-file" / destination.company_id;
    const auto target = destination.storage_root / relative;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return export_failed;
    remove_old_exports(folder, destination.now_ms);

    // The leading dot and .part suffix mean a half-written file never sits at the target path.
    const auto temporary = folder / ("." + target.filename().string() + ".part");
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    WorkbookHandle workbook{workbook_new_opt(temporary.c_str(), &options)};
    if (!workbook) return export_failed;
    const lxw_error written = write_table(workbook.get(), table);
    // The close result is checked too, because the file is finished only on close. A failed write
    // or close removes the partial file.
    const lxw_error closed = workbook_close(workbook.release());
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        std::filesystem::remove(temporary, error);
        return export_failed;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return export_failed;
    }
    // fileName comes from the unchanged title, not the sanitised sheet name.
    return nlohmann::json{{"fileUrl", destination.public_base + "/" + relative}, {"fileName", table.title + ".xlsx"}};
}

}  // namespace cloud::exporting
