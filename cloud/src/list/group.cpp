/*
 * Answers a grouped list. The request's groupBy picks one of the entity's groupings. The list
 * Query supplies FROM and WHERE. Each group row carries a count, the entity's plain sums, and
 * period sums limited by startDay/endDay, with HAVING conditions from the request's group filters.
 * The page is read with the group count and totals as window columns over every kept group, and
 * take_totals then moves those columns out of each row into Grouped. Bound values must follow the
 * order of their "?" in the SQL: select-list windows first, then the query's values, then HAVING
 * values.
 */
#include "cloud/list/group.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "cloud/json/wire_values.hpp"
#include "cloud/list/run.hpp"

namespace cloud::list {
namespace {

using nlohmann::json;

// Wraps the name in double quotes as is, with no escaping inside.
std::string column_name(std::string_view name) { return "\"" + std::string{name} + "\""; }

// Returns null when groupBy is missing, not a string, or names no grouping of the entity.
// run_grouped then refuses the request.
const Grouping* named_grouping(const Entity& entity, const json& request) {
    const auto found = request.is_object() ? request.find("groupBy") : request.end();
    if (!request.is_object() || found == request.end() || !found->is_string()) return nullptr;
    const auto& name = found->get_ref<const std::string&>();
    const auto grouping =
        std::find_if(entity.groupings.begin(), entity.groupings.end(), [&](const auto& entry) { return entry.name == name; });
    return grouping == entity.groupings.end() ? nullptr : &*grouping;
}

// The request's period: the bound of each window, each "?" a value.
struct Period {
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;
};

// startDay is read from the start of its day and endDay to the end of its day. A missing or
// unparsable value leaves that bound unset.
Period period_of(const json& request) {
    Period period;
    if (!request.is_object()) return period;
    if (const auto start = request.find("startDay"); start != request.end()) period.start = time_value(*start, false);
    if (const auto end = request.find("endDay"); end != request.end()) period.end = time_value(*end, true);
    return period;
}

// "CASE WHEN <window> THEN <expression> END": before the period or within it.
std::string windowed(const PeriodSum& sum, const Period& period, std::vector<db::Value>& values) {
    // With no start, a "before" window sums NULL, which COALESCE turns into 0. A "within" window
    // with no bounds is the plain expression. With start only, it becomes "CASE WHEN col >= ? THEN
    // expr END" with one value pushed.
    const std::string column{sum.date_column};
    std::string condition;
    if (sum.window == PeriodSum::Window::before) {
        if (!period.start) return "NULL";
        condition = column + " < ?";
        values.emplace_back(*period.start);
    } else {
        // The comma operator runs both the condition and its value push under the one if.
        if (period.start) condition = column + " >= ?", values.emplace_back(*period.start);
        if (period.end) condition += (condition.empty() ? "" : " AND ") + column + " <= ?", values.emplace_back(*period.end);
        if (condition.empty()) return std::string{sum.expression};
    }
    return "CASE WHEN " + condition + " THEN " + std::string{sum.expression} + " END";
}

// One row per group; its values are those of the select list's windows,
// the query's, then the group filters'.
struct GroupSql {
    std::string sql;
    std::vector<db::Value> values;
    std::vector<std::string> sum_names;
};

// Each sum is named after its entity entry. sum_names keeps them in select order, both for sorting
// and for the totals.
GroupSql grouped_sql(const Query& query, const Grouping& grouping, const json& request) {
    const auto& entity = query.entity();
    GroupSql group;
    std::string select = "SELECT " + std::string{grouping.key} + " AS \"key\"";
    if (!grouping.labels.empty()) select += ", " + std::string{grouping.labels};
    select += ", COUNT(*) AS \"count\"";
    for (const auto& sum : entity.sums) {
        select += ", COALESCE(SUM(" + std::string{sum.expression} + "), 0) AS " + column_name(sum.name);
        group.sum_names.emplace_back(sum.name);
    }
    const auto period = period_of(request);
    for (const auto& sum : entity.period_sums) {
        select += ", COALESCE(SUM(" + windowed(sum, period, group.values) + "), 0) AS " + column_name(sum.name);
        group.sum_names.emplace_back(sum.name);
    }
    // The query's values follow the window values because the select list comes before FROM in the
    // SQL.
    group.values.insert(group.values.end(), query.values().begin(), query.values().end());
    std::string having;
    for (const auto& filter : entity.group_filters) {
        const auto field = request.find(filter.name);
        const auto value = field != request.end() ? filter_value(*field) : std::nullopt;
        if (!value) continue;
        having += (having.empty() ? " HAVING (" : " AND (") + std::string{filter.condition} + ")";
        // Each "?" in a filter condition is bound to the same request value.
        const auto marks = static_cast<std::size_t>(std::count(filter.condition.begin(), filter.condition.end(), '?'));
        group.values.insert(group.values.end(), marks, *value);
    }
    group.sql = select + " FROM " + query.from() + " GROUP BY " + std::string{grouping.key} + having;
    return group;
}

// Sorted on what the request names among the answer's own columns, then by key.
std::string group_order(const GroupSql& group, const json& request) {
    std::vector<std::string> columns{"key", "count"};
    columns.insert(columns.end(), group.sum_names.begin(), group.sum_names.end());
    std::vector<std::string> quoted_columns;
    for (const auto& column : columns) quoted_columns.push_back(column_name(column));
    std::vector<std::pair<std::string_view, std::string_view>> sortable;
    for (std::size_t i = 0; i < columns.size(); ++i) sortable.emplace_back(columns[i], quoted_columns[i]);
    const std::string order = sort_order(request, sortable);
    return (order.empty() ? "" : order + ", ") + "\"key\" ASC";
}

constexpr std::string_view groups_column = "list_groups";
constexpr std::string_view totals_prefix = "list_total_";

// The group count and the totals, as aggregates (`over` empty) or as window
// columns over every kept group ("OVER ()"), named after `totals_prefix`.
std::string totals_columns(const GroupSql& group, std::string_view over) {
    // Every group count and total is renamed with the list_ prefixes so it cannot collide with a
    // grouping's own columns.
    std::string columns = "COUNT(*)" + std::string{over} + " AS " + std::string{groups_column};
    std::vector<std::string> names{"count"};
    names.insert(names.end(), group.sum_names.begin(), group.sum_names.end());
    for (const auto& name : names) {
        columns +=
            ", COALESCE(SUM(" + column_name(name) + ")" + std::string{over} + ", 0) AS " + column_name(std::string{totals_prefix} + name);
    }
    return columns;
}

// Moves the totals columns out of `row` into `grouped`.
void take_totals(json& row, Grouped& grouped) {
    // The window columns hold the same values on every row of the page, so taking them from each
    // row leaves the same totals.
    grouped.total = row[groups_column].get<std::int64_t>();
    row.erase(groups_column);
    for (auto it = row.begin(); it != row.end();) {
        if (!it.key().starts_with(totals_prefix)) {
            ++it;
            continue;
        }
        // For example, "list_total_count" becomes totals["count"].
        grouped.totals[it.key().substr(totals_prefix.size())] = it.value();
        it = row.erase(it);
    }
}

}  // namespace

cloud::Result<Grouped> run_grouped(db::Connection& connection, const Query& query, const json& request) {
    const auto* grouping = named_grouping(query.entity(), request);
    if (!grouping) return Refusal{"INVALID_PARAM", "不支持的分组方式"};
    const auto group = grouped_sql(query, *grouping, request);
    // The page carries the count and totals as window columns: the groups are
    // made once. A page past the last group falls back to a query of its own.
    std::string sql =
        "SELECT *, " + totals_columns(group, " OVER ()") + " FROM (" + group.sql + ") ORDER BY " + group_order(group, request);
    if (const auto& page = query.page()) {
        // Query clamps page number and size, so the offset cannot overflow. Page 3 of size 20
        // gives OFFSET 40.
        sql += " LIMIT " + std::to_string(page->size) + " OFFSET " + std::to_string((page->number - 1) * page->size);
    }
    auto statement = connection.query_values(sql, group.values);
    Grouped grouped;
    grouped.rows = rows_of(statement, {});
    // An empty page carries no window columns, so the totals are read by a query of their own.
    // Over zero groups that query still returns one row, with 0 groups and 0 totals.
    if (grouped.rows.empty()) {
        auto totals = connection.query_values("SELECT " + totals_columns(group, "") + " FROM (" + group.sql + ")", group.values);
        auto rows = rows_of(totals, {});
        if (!rows.empty()) take_totals(rows.front(), grouped);
        return grouped;
    }
    for (auto& row : grouped.rows) take_totals(row, grouped);
    return grouped;
}

// Every grouped answer has the same shape: data, total, totals.
json grouped_answer(const Grouped& grouped) { return {{"data", grouped.rows}, {"total", grouped.total}, {"totals", grouped.totals}}; }

}  // namespace cloud::list
