#include "cloud/settlement/arrears_report.hpp"

#include "cloud/json/wire_values.hpp"
#include "cloud/list/group.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/parties/party_kind.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

// Every event of a party's arrears, signed +1 for orders and −1 for
// returns: an approved live document adds its total when dated; an item
// of a live receipt or payment takes off what it paid and its discount
// share when it counts (its record's date, or when an advance was applied).
// Charge-offs cancel out and are left out.
constexpr std::string_view events =
    "(SELECT o.company_id, o.party_id, o.orders_date AS at, CASE WHEN o.kind IN ('sales', 'purchase') THEN 1 ELSE -1 END * "
    "o.orders_total_money AS opened, 0 AS paid, 0 AS discounted FROM trading_orders o WHERE o.voided = 0 AND o.state >= 1 "
    "UNION ALL SELECT i.company_id, s.biz_id, i.applied_time, 0, CASE WHEN i.orders_type IN ('sales', 'purchase') THEN 1 ELSE -1 END * "
    "(i.settle_money - i.discount_money), CASE WHEN i.orders_type IN ('sales', 'purchase') THEN 1 ELSE -1 END * i.discount_money "
    "FROM settle_items i JOIN settle_orders s ON s.id = i.settle_id WHERE s.voided = 0 AND s.kind IN ('receipt', 'payment')) b";

const list::Entity arrears_entity{
    .table = events,
    .company_column = "b.company_id",
    .joins = {{.table = "parties p", .on = "p.id = b.party_id", .company_column = "p.company_id", .keep_unmatched = false}},
    .keyword_columns = {"p.name", "p.code", "p.initials"},
    .filters = {{"partyKind", "p.kind = ?"}},
    .sums = {{"net_unsettle_amount", "b.opened - b.paid - b.discounted"}},
    .groupings = {{"party", "b.party_id", "MAX(p.name) AS biz_name"}},
    .period_sums = {{"begin_amount", "b.opened - b.paid - b.discounted", "b.at", list::PeriodSum::Window::before},
                    {"net_should_amount", "b.opened", "b.at"},
                    {"net_actual_amount", "b.paid", "b.at"},
                    {"net_discount_amount", "b.discounted", "b.at"},
                    {"net_settled_amount", "b.paid + b.discounted", "b.at"}},
};

constexpr std::string_view money_columns[] = {"begin_amount",        "net_should_amount",  "net_actual_amount",
                                              "net_discount_amount", "net_settled_amount", "net_unsettle_amount"};

void in_fen(json& row) {
    for (const auto name : money_columns) {
        const std::string key{name};
        if (row.contains(key) && row[key].is_number_integer()) row[key] = money::to_json(row[key].get<std::int64_t>(), 10);
    }
}

}  // namespace

Result<json> arrears_report(const Scope& scope, int party_kind, const json& request) {
    json filter = request.is_object() ? request : json::object();
    filter["partyKind"] = party_kind;
    filter["groupBy"] = "party";
    if (!filter.contains("sortField")) {
        filter["sortField"] = "net_unsettle_amount";
        filter["sortOrder"] = "desc";
    }
    list::Query query{arrears_entity, scope.company_id, filter};
    if (party_kind == static_cast<int>(parties::Kind::customer)) {
        if (auto seen = parties::seen_customers(scope, "b.party_id")) query.where(seen->sql, std::move(seen->values));
    }
    // Parties with any history up to the period's end, its balance then.
    if (const auto end = time_value(filter.value("endDay", json()), true)) query.where("b.at <= ?", {*end});
    auto grouped = list::run_grouped(scope.db, query, filter);
    if (!grouped) return grouped.refusal();
    for (auto& row : grouped->rows) {
        row["_id"] = row["key"];
        row["biz_id"] = row["key"];
        row.erase("key");
        in_fen(row);
    }
    in_fen(grouped->totals);
    return list::grouped_answer(*grouped);
}

}  // namespace cloud::settlement
