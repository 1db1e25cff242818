/*
 * Answers the sales statistics: an overview ranking every entry of a subject, a summary of one
 * target, a target's detail broken down by another grouping, and a daily trend of sales orders.
 * Each request is first read and checked for permission in admitted. A counted query is then built
 * (approved documents of the period, narrowed by scope and target) and grouped by the list engine.
 * Rows are ranked by net amount descending, then by name, then by key, and paged. Each becomes an
 * answer row whose share is measured against a whole, which is read separately when a keyword or
 * target narrows the rows.
 */
#include "cloud/reports/sales_reports.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cloud/goods/goods_save.hpp"
#include "cloud/list/group.hpp"
#include "report_input.hpp"
#include "sales_entities.hpp"
#include "sales_figures.hpp"

namespace cloud::reports {
namespace {

using nlohmann::json;

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }

// Store and member subjects count whole documents; every other subject counts lines.
Level level_of(Subject subject) { return subject == Subject::store || subject == Subject::member ? Level::documents : Level::lines; }

// The level of a target's rows: goods rows are lines whatever the target.
Level level_of(const StatsInput& input) { return input.grouping == Grouping::goods ? Level::lines : level_of(input.subject); }

// What the list engine reads: the period, the grouping and, by its set, the keyword.
json engine_request(const Period& period, std::string_view grouping, std::string_view keyword = {}) {
    json request{{"startDay", period.start}, {"endDay", period.end}, {"groupBy", grouping}};
    // A keyword adds both keyword and keytype, with keytype set to the grouping name; no keyword
    // sends neither field.
    if (!keyword.empty()) request["keyword"] = keyword, request["keytype"] = grouping;
    return request;
}

// The counted documents or lines of `entity` (of the target when one is named).
list::Query counted_query(const Scope& scope, const list::Entity& entity, const json& request, const StatsInput* target = nullptr) {
    list::Query query{entity, scope.company_id, request};
    // The default Counted::orders_and_returns applies here, so returns are counted alongside
    // orders.
    where_counted(query, scope);
    if (target) where_target(query, scope.company_id, target->subject, target->target_id);
    return query;
}

Result<list::Grouped> grouped(const Scope& scope, const list::Entity& entity, const json& request, const StatsInput* target = nullptr) {
    return list::run_grouped(scope.db, counted_query(scope, entity, request, target), request);
}

// The net amount of everything counted over the period, without keyword or target.
Result<std::int64_t> whole_amount(const Scope& scope, Level level, const Period& period) {
    // Grouping by `whole` yields a single group, so only the totals are used. The entity is
    // whole_entity(level), not the entity being ranked.
    auto everything = grouped(scope, whole_entity(level), engine_request(period, whole));
    if (!everything) return everything.refusal();
    return net_amount(everything->totals, level);
}

json answer_row(const json& row, std::string_view grouping, Level level, std::int64_t whole_net, bool with_cost) {
    json fields = entry_fields(row, grouping);
    fields.update(figures(row, level, whole_net, with_cost));
    return fields;
}

// The rows of `page` after ranking by net amount descending, then name, then key.
std::vector<const json*> ranked_page(const json& rows, std::string_view grouping, Level level, const Page& page) {
    struct Entry {
        std::int64_t amount;
        std::string name;
        std::string key;
        const json* row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) {
        const json& key = row["key"];
        entries.push_back(
            {net_amount(row, level), entry_name(entry_fields(row, grouping)), key.is_string() ? key.get<std::string>() : "", &row});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(b.amount, a.name, a.key) < std::tie(a.amount, b.name, b.key); });
    const auto size = static_cast<std::int64_t>(entries.size());
    // Page numbers start at 1. Page 2 of size 10 over 25 entries keeps entries 10 to 19, page 3
    // keeps 20 to 24, and a page past the end is empty. A size of 0 keeps every entry.
    const std::int64_t first = page.size ? std::min(size, (page.number - 1) * page.size) : 0;
    const std::int64_t last = page.size ? std::min(size, first + page.size) : size;
    std::vector<const json*> kept;
    for (auto i = first; i < last; ++i) kept.push_back(entries[i].row);
    return kept;
}

// {data, total}: the ranked rows of `page`.
json ranked(const json& rows, std::string_view grouping, Level level, std::int64_t whole_net, bool with_cost, const Page& page) {
    json data = json::array();
    for (const auto* row : ranked_page(rows, grouping, level, page))
        data.push_back(answer_row(*row, grouping, level, whole_net, with_cost));
    // total counts every group, not only those on the page.
    return {{"data", std::move(data)}, {"total", rows.size()}};
}

bool sees_cost(const Scope& scope) { return goods::price_view(scope).cost_price; }

// Ranked on net amounts; where the full figures cost more, they are read
// for the page's entries only.
Result<json> overview(const Scope& scope, const StatsInput& input) {
    const Level level = level_of(input.subject);
    const auto grouping = grouping_name(input.subject);
    const json request = engine_request(input.period, grouping, input.keyword);
    auto groups = grouped(scope, amounts_entity(level), request);
    if (!groups) return groups.refusal();
    // Without a keyword, the ranked groups are everything counted, so their totals are the whole.
    // A keyword narrows them, so the whole is then read again without it.
    std::int64_t whole_net = net_amount(groups->totals, level);
    if (!input.keyword.empty()) {
        const auto everything = whole_amount(scope, level, input.period);
        if (!everything) return everything.refusal();
        whole_net = *everything;
    }
    const bool with_cost = sees_cost(scope);
    const auto& entity = sales_entity(level);
    // When the amounts entity is the sales entity itself, its rows already hold every figure.
    if (&entity == &amounts_entity(level)) return ranked(groups->rows, grouping, level, whole_net, with_cost, input.page);
    if (input.page.size == 0) {
        // Every entry asked for: one pass over the full figures.
        auto full = grouped(scope, entity, request);
        if (!full) return full.refusal();
        return ranked(full->rows, grouping, level, whole_net, with_cost, input.page);
    }
    // Otherwise the ranking uses the amount rows, and full figures are read only for the page's
    // keys. The page keeps its rank order.
    const auto page = ranked_page(groups->rows, grouping, level, input.page);
    std::vector<db::Value> keys;
    for (const auto* row : page) keys.emplace_back(row->at("key").get<std::string>());
    auto query = counted_query(scope, entity, request);
    query.where_in(grouping_key(entity, grouping), keys);
    const auto full = list::run_grouped(scope.db, query, request);
    if (!full) return full.refusal();
    std::map<std::string, const json*> by_key;
    for (const auto& row : full->rows) by_key.emplace(row["key"].get<std::string>(), &row);
    json data = json::array();
    for (const auto* row : page) {
        const auto found = by_key.find((*row)["key"].get<std::string>());
        // If the full query returns nothing for a ranked key, that entry is answered from its
        // amount row instead.
        data.push_back(answer_row(found != by_key.end() ? *found->second : *row, grouping, level, whole_net, with_cost));
    }
    // The total comes from the amount grouping, so it matches the ranking rather than the page.
    return json{{"data", std::move(data)}, {"total", groups->rows.size()}};
}

// The target's own figures; its share is of everything counted.
Result<json> summary(const Scope& scope, const StatsInput& input) {
    const Level level = level_of(input.subject);
    const auto grouping = grouping_name(input.subject);
    // The target's condition narrows the grouped query, and only its first row is answered.
    auto groups = grouped(scope, sales_entity(level), engine_request(input.period, grouping), &input);
    if (!groups) return groups.refusal();
    // With no counted rows, the answer is an empty data array and no whole is computed.
    if (groups->rows.empty()) return json{{"data", json::array()}};
    const auto everything = whole_amount(scope, level, input.period);
    if (!everything) return everything.refusal();
    json row = answer_row(groups->rows.front(), grouping, level, *everything, sees_cost(scope));
    // name is set to the first label entry_name finds, whatever the subject.
    if (const auto name = entry_name(row); !name.empty()) row["name"] = name;
    return json{{"data", json::array({std::move(row)})}};
}

Result<StatsInput> admitted(const Scope& scope, const json& request, bool grouped_rows) {
    auto input = read_stats_input(request, grouped_rows);
    if (!input) return input.refusal();
    // Both the report permission and the permission for the requested subject are required;
    // lacking either refuses the request.
    if (!scope.membership->holds(report_code) || !scope.membership->holds(subject_code(input->subject))) return denied();
    return input;
}

}  // namespace

Result<json> sales_stats(const Scope& scope, const json& request) {
    const auto input = admitted(scope, request, false);
    if (!input) return input.refusal();
    // An empty target id asks for the ranked overview, and any other id asks for that target's
    // summary.
    return input->target_id.empty() ? overview(scope, *input) : summary(scope, *input);
}

Result<json> sales_stats_detail(const Scope& scope, const json& request) {
    const auto input = admitted(scope, request, true);
    if (!input) return input.refusal();
    // A goods grouping counts lines even when the target is a store or member.
    const Level level = level_of(*input);
    const auto grouping = grouping_name(*input->grouping);
    auto groups = grouped(scope, sales_entity(level), engine_request(input->period, grouping), &*input);
    if (!groups) return groups.refusal();
    // Shares are of the target's own net amount.
    return ranked(groups->rows, grouping, level, net_amount(groups->totals, level), sees_cost(scope), input->page);
}

Result<json> sales_by_date(const Scope& scope, const json& request) {
    const auto period = read_trend_input(request);
    if (!period) return period.refusal();
    const json engine = engine_request(*period, "date");
    list::Query query{sales_orders_entity(), scope.company_id, engine};
    // Only sales orders are counted here, returns excluded, grouped by day.
    where_counted(query, scope, Counted::sales_orders);
    auto groups = list::run_grouped(scope.db, query, engine);
    if (!groups) return groups.refusal();
    json days = json::array();
    for (const auto& row : groups->rows) {
        days.push_back(
            {{"date", row["key"]}, {"orders_total_amount", fen(sum_of(row, "orders_amount"))}, {"orders_total_count", row["count"]}});
    }
    return days;
}

}  // namespace cloud::reports
