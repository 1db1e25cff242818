#pragma once
// Runs a list query and shapes the answer the way list screens read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/list/query.hpp"

namespace cloud::list {

struct Result {
    nlohmann::json rows = nlohmann::json::array();
    std::int64_t total = 0;
    // The entity's sums over every row the filters keep; null without sums.
    nlohmann::json totals{};
};

Result run(db::Connection& connection, const Query& query);

// {data, total[, totals]} for a paged request, else the plain list of rows.
nlohmann::json answer(const Result& result, const Query& query);
// Always {data, total[, totals]}, for the lists whose screens read that shape.
nlohmann::json paged_answer(const Result& result);

// `id_column` of every row the query keeps, in its order and unpaged:
// what an export walks.
std::vector<std::string> ids_of(db::Connection& connection, const Query& query, std::string_view id_column);

// Every row of a statement as JSON objects keyed by column name.
nlohmann::json rows_of(db::Statement& statement, const std::vector<std::string_view>& json_columns);

}  // namespace cloud::list
