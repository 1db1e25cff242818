#pragma once
// What a list action may touch: its base relation and the columns, filters,
// sorts, sums and groupings it allows. Every name the list engine writes into SQL comes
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

// A grouping the request may name in `groupBy`: one row per value of `key`,
// answered as "key" beside the `labels` that name the group, the entity's
// sums and period sums, and "count", the rows in the group.
struct Grouping {
    std::string_view name{};    // "goods"
    std::string_view key{};     // "l.goods_id"; by day: "local_day(b.orders_date)"
    std::string_view labels{};  // select-list items: "MAX(g.name) AS goods_name"; empty for none
};

// A sum over the rows of one window of the request's period (`startDay`,
// `endDay`): the rows before it, or those within it. Its entity leaves
// `date_column` empty, so that the rows before the period stay.
struct PeriodSum {
    enum class Window { before, within };
    std::string_view name{};         // "opening_money"
    std::string_view expression{};   // "b.orders_total_money"
    std::string_view date_column{};  // "b.orders_date"
    Window window = Window::within;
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
    // Sums run over integer columns only, so that totals stay exact.
    std::vector<Grouping> groupings{};
    std::vector<PeriodSum> period_sums{};
    // Conditions on a group's sums, named and bound as `filters` are:
    // {"below", "SUM(b.remain) < ?"} for a threshold warning.
    std::vector<Filter> group_filters{};
    // A page and its total come from one scan (a window count) instead of
    // two: for lists that select only narrow ids and are slow to filter,
    // such as a keyword over every goods. A wide or unfiltered list is
    // faster counted apart, where the count can read a small index.
    bool count_with_rows = false;
};

}  // namespace cloud::list
