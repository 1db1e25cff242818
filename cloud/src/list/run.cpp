#include "cloud/list/run.hpp"

#include <algorithm>
#include <string>

#include <sqlite3.h>

namespace cloud::list {

void bind_values(db::Statement& statement, const std::vector<db::Value>& values) {
    auto* handle = statement.handle();
    if (!handle) return;
    int index = 1;
    for (const auto& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(handle, index, *number);
        else if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(handle, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(handle, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(handle, index);
        ++index;
    }
}

nlohmann::json rows_of(db::Statement& statement, const std::vector<std::string_view>& json_columns) {
    nlohmann::json rows = nlohmann::json::array();
    while (statement.next()) {
        auto* handle = statement.handle();
        nlohmann::json row = nlohmann::json::object();
        const int count = sqlite3_column_count(handle);
        for (int column = 0; column < count; ++column) {
            const std::string name = sqlite3_column_name(handle, column);
            const auto value = statement.value(column);
            if (const auto* number = std::get_if<std::int64_t>(&value)) row[name] = *number;
            else if (const auto* real = std::get_if<double>(&value)) row[name] = *real;
            else if (const auto* text = std::get_if<std::string>(&value)) {
                const bool is_json = std::find(json_columns.begin(), json_columns.end(), name) != json_columns.end();
                row[name] = is_json ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(*text);
            } else row[name] = nullptr;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Result run(db::Connection& connection, const Query& query) {
    const auto& entity = query.entity();
    const std::string from = std::string{" FROM "} + std::string{entity.table} + " WHERE " + query.conditions();
    Result result;
    auto rows_sql = "SELECT " + std::string{entity.columns} + from;
    if (!query.order().empty()) rows_sql += " ORDER BY " + query.order();
    if (const auto& page = query.page()) {
        rows_sql += " LIMIT " + std::to_string(page->size) + " OFFSET " + std::to_string((page->number - 1) * page->size);
    }
    auto rows = connection.query(rows_sql);
    bind_values(rows, query.values());
    result.rows = rows_of(rows, entity.json_columns);
    if (!query.paged()) {
        result.total = static_cast<std::int64_t>(result.rows.size());
        return result;
    }
    auto count = connection.query("SELECT COUNT(*)" + from);
    bind_values(count, query.values());
    if (count.next()) result.total = count.integer(0);
    return result;
}

nlohmann::json answer(const Result& result, const Query& query) {
    return query.paged() ? paged_answer(result) : result.rows;
}

nlohmann::json paged_answer(const Result& result) { return {{"data", result.rows}, {"total", result.total}}; }

}  // namespace cloud::list
