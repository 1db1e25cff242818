/*
 * Runs list queries against the database and shapes their results as JSON. run builds a SELECT
 * from the entity's columns, the query's FROM text and values, its order and an optional page. It
 * converts the rows through rows_of, adds column sums through totals_of when the entity declares
 * sums, and takes the total either from a window count carried in the rows or from a separate
 * COUNT query. ids_of reuses the same filter and order to return a single id column, and answer or
 * paged_answer wrap a Result for the reply.
 */
#include "cloud/list/run.hpp"

#include <algorithm>
#include <string>

namespace cloud::list {
namespace {

// Alias of the window count column; run erases it from every row before returning, so an entity
// column with the same name would be erased too.
constexpr std::string_view total_column = "list_total";

nlohmann::json totals_of(db::Connection& connection, const Query& query) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < query.entity().sums.size(); ++i) {
        const auto& sum = query.entity().sums[i];
        // Each sum becomes COALESCE(SUM(expression), 0), so a filter matching nothing yields 0
        // rather than null; sums (n1, e1) and (n2, e2) give SELECT COALESCE(SUM(e1), 0) AS "n1",
        // COALESCE(SUM(e2), 0) AS "n2".
        sql += (i ? ", " : "") + std::string{"COALESCE(SUM("} + std::string{sum.expression} + "), 0) AS \"" + std::string{sum.name} + "\"";
    }
    // Uses the same FROM text and bound values as the row query but no ORDER BY or LIMIT, so the
    // totals cover every match, not just one page.
    auto row = connection.query_values(sql + " FROM " + query.from(), query.values());
    const auto rows = rows_of(row, {});
    // An aggregate without GROUP BY yields one row; the empty object only covers a statement that
    // yields none.
    return rows.empty() ? nlohmann::json::object() : rows.front();
}

}  // namespace

// Drains the statement into an array of objects keyed by column name; integers and doubles stay
// numbers, text becomes a string unless its column is listed in json_columns, and any other value
// becomes null.
nlohmann::json rows_of(db::Statement& statement, const std::vector<std::string_view>& json_columns) {
    nlohmann::json rows = nlohmann::json::array();
    while (statement.next()) {
        nlohmann::json row = nlohmann::json::object();
        const int count = statement.column_count();
        for (int column = 0; column < count; ++column) {
            const std::string name = statement.column_name(column);
            const auto value = statement.value(column);
            if (const auto* number = std::get_if<std::int64_t>(&value))
                row[name] = *number;
            else if (const auto* real = std::get_if<double>(&value))
                row[name] = *real;
            else if (const auto* text = std::get_if<std::string>(&value)) {
                const bool is_json = std::find(json_columns.begin(), json_columns.end(), name) != json_columns.end();
                // Parsing with exceptions off turns malformed JSON text into a discarded value
                // instead of throwing.
                row[name] = is_json ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(*text);
            } else
                row[name] = nullptr;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Result run(db::Connection& connection, const Query& query) {
    const auto& entity = query.entity();
    const std::string from = " FROM " + query.from();
    // The window count is used only for paged lists of entities that ask for it, and spares the
    // second COUNT query.
    const bool counted_with_rows = query.paged() && entity.count_with_rows;
    Result result;
    auto rows_sql =
        "SELECT " + std::string{entity.columns} + (counted_with_rows ? ", COUNT(*) OVER () AS " + std::string{total_column} : "") + from;
    if (!query.order().empty()) rows_sql += " ORDER BY " + query.order();
    if (const auto& page = query.page()) {
        // Pages are numbered from 1: page 3 of size 20 gives LIMIT 20 OFFSET 40.
        rows_sql += " LIMIT " + std::to_string(page->size) + " OFFSET " + std::to_string((page->number - 1) * page->size);
    }
    auto rows = connection.query_values(rows_sql, query.values());
    result.rows = rows_of(rows, entity.json_columns);
    if (!entity.sums.empty()) result.totals = totals_of(connection, query);
    // An unpaged list holds every match, so its row count is the total.
    if (!query.paged()) {
        result.total = static_cast<std::int64_t>(result.rows.size());
        return result;
    }
    // A page past the last one has no row to carry the count, so it falls through to the separate
    // COUNT query.
    if (counted_with_rows && !result.rows.empty()) {
        result.total = result.rows.front()[total_column].get<std::int64_t>();
        for (auto& row : result.rows) row.erase(total_column);
        return result;
    }
    auto count = connection.query_values("SELECT COUNT(*)" + from, query.values());
    // If COUNT yields no row, total keeps the default from Result.
    if (count.next()) result.total = count.integer(0);
    return result;
}

std::vector<std::string> ids_of(db::Connection& connection, const Query& query, std::string_view id_column) {
    std::string sql = "SELECT " + std::string{id_column} + " FROM " + query.from();
    if (!query.order().empty()) sql += " ORDER BY " + query.order();
    auto rows = connection.query_values(sql, query.values());
    std::vector<std::string> ids;
    while (rows.next()) ids.push_back(rows.text(0));
    return ids;
}

// Unpaged lists answer with the bare row array, paged ones with an object holding data and total.
nlohmann::json answer(const Result& result, const Query& query) { return query.paged() ? paged_answer(result) : result.rows; }

nlohmann::json paged_answer(const Result& result) {
    nlohmann::json answer{{"data", result.rows}, {"total", result.total}};
    // totals stays null unless the entity has sums, so the key appears only then.
    if (!result.totals.is_null()) answer["totals"] = result.totals;
    return answer;
}

}  // namespace cloud::list
