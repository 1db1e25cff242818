#pragma once
// What a list action may touch: its base relation and the columns, filters,
// sorts and sums it allows. Every name the list engine writes into SQL comes
// from here, never from the request. Over joins every column is qualified
// ("b.create_time", "p.name").
#include <string_view>
#include <utility>
#include <vector>

namespace cloud::list {

// A table joined to the base table, scoped to the same company.
struct Join {
    std::string_view table{};           // "parties p"
    std::string_view on{};              // "p.id = b.party_id"
    std::string_view company_column{};  // "p.company_id"
    bool keep_unmatched = true;         // LEFT JOIN: rows without a match stay
};

// A filter the request names: its value (a text, a number or true/false)
// is bound to every "?" of `condition`; a missing, null or empty value
// applies no filter.
struct Filter {
    std::string_view name{};       // as the request names it: "partyId"
    std::string_view condition{};  // "b.party_id = ?"
};

// A column summed over every row the filters keep, answered in `totals`.
struct Sum {
    std::string_view name{};        // as the answer names it: "total_money"
    std::string_view expression{};  // "b.total_money"
};

struct Entity {
    std::string_view table{};  // the base table, with its alias when joined: "sales_orders b"
    std::string_view company_column = "company_id";
    std::vector<Join> joins{};
    // The select list, with aliases as the client reads them ("id AS _id").
    std::string_view columns{};
    // Columns that hold JSON text and are answered as JSON values.
    std::vector<std::string_view> json_columns{};
    // Columns the `keyword` is searched in.
    std::vector<std::string_view> keyword_columns{};
    // Columns searched instead when the request's `keytype` names a set.
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> keyword_sets{};
    // The column the `state` filter applies to; empty when there is none.
    std::string_view state_column{};
    // The column `startDay`/`endDay` apply to; empty when there is none.
    std::string_view date_column{};
    std::vector<Filter> filters{};
    // Request sort field -> column, for `sortField` (one name or a list,
    // with `sortOrder` one direction or a list beside it) and for
    // `sortField`/`sortFields` given as [field, direction] or a list of them.
    std::vector<std::pair<std::string_view, std::string_view>> sort_columns{};
    std::string_view default_order{};
    std::vector<Sum> sums{};
    // A page and its total come from one scan (a window count) instead of
    // two: for lists that select only narrow ids and are slow to filter,
    // such as a keyword over every goods. A wide or unfiltered list is
    // faster counted apart, where the count can read a small index.
    bool count_with_rows = false;
};

}  // namespace cloud::list
