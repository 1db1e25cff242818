#pragma once
// One list query: the company scope of the base table and its joins, the
// filters a list screen sends (keyword, state, date range, the entity's
// named filters), sorting and paging. Filters are kept as SQL with
// placeholders plus their bound values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/list/entity.hpp"

namespace cloud::list {

struct Page {
    std::int64_t number = 1;
    std::int64_t size = 20;
};

class Query {
public:
    // Scoped to `company_id`, with the keyword, state, date, named filter,
    // sort and page fields of `request` applied.
    Query(const Entity& entity, std::string_view company_id, const nlohmann::json& request);

    // Further conditions of one action. `condition` is code, never input;
    // each "?" in it takes the next of `values`.
    Query& where(std::string_view condition, std::vector<db::Value> values = {});
    Query& where_in(std::string_view column, const std::vector<db::Value>& values);

    const Entity& entity() const { return *entity_; }
    // The base table with its joins, then " WHERE " and the conditions.
    std::string from() const;
    // The values of every "?" of `from()`, in order.
    const std::vector<db::Value>& values() const { return values_; }
    const std::string& order() const { return order_; }
    const std::optional<Page>& page() const { return page_; }
    // True when the request asked for a page: the answer is {data, total}.
    bool paged() const { return page_.has_value(); }

private:
    void apply_joins(std::string_view company_id);
    void apply_filters(const nlohmann::json& request);
    void apply_keyword(const nlohmann::json& request);
    void apply_state(const nlohmann::json& request);
    void apply_dates(const nlohmann::json& request);
    void apply_sort(const nlohmann::json& request);
    void apply_page(const nlohmann::json& request);

    const Entity* entity_;
    std::string relation_;
    std::string conditions_;
    std::vector<db::Value> values_;
    std::string order_;
    std::optional<Page> page_;
};

// The ORDER BY of the request's sort fields (`sortField` with `sortOrder`,
// `sortFields`) over `columns` (request name -> expression); names not in
// `columns` are left out. Empty when none is sorted on.
std::string sort_order(const nlohmann::json& request, const std::vector<std::pair<std::string_view, std::string_view>>& columns);

// A named filter's value as it is bound: a text, a number or 1/0 for
// true/false; nothing for a missing, null, empty or structured value.
std::optional<db::Value> filter_value(const nlohmann::json& value);

}  // namespace cloud::list
