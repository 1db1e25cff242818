#pragma once
// What a list action may touch in its table. Every column name the list
// engine writes into SQL comes from here, never from the request.
#include <string_view>
#include <utility>
#include <vector>

namespace cloud::list {

struct Entity {
    std::string_view table{};
    // The select list, with aliases as the client reads them ("id AS _id").
    std::string_view columns{};
    // Columns that hold JSON text and are answered as JSON values.
    std::vector<std::string_view> json_columns{};
    // Columns the `keyword` is searched in.
    std::vector<std::string_view> keyword_columns{};
    // The column the `state` filter applies to; empty when there is none.
    std::string_view state_column{};
    // The column `startDay`/`endDay` apply to; empty when there is none.
    std::string_view date_column{};
    // Request sort field -> column, for `sortField`.
    std::vector<std::pair<std::string_view, std::string_view>> sort_columns{};
    std::string_view default_order{};
};

}  // namespace cloud::list
