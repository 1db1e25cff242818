#pragma once
// Grouped lists: the rows a query keeps, one answer row per key of one of
// its entity's groupings, with the sums and a count per group, the number
// of groups and a totals row.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/list/query.hpp"

namespace cloud::list {

struct Grouped {
    nlohmann::json rows = nlohmann::json::array();
    std::int64_t total = 0;  // groups the conditions keep
    // The sums, period sums and "count" over every kept group.
    nlohmann::json totals = nlohmann::json::object();
};

// `query`'s rows grouped as the request's `groupBy` names: groups kept by
// the entity's group filters the request names, sorted by `sortField`
// naming a sum, a period sum, "count" or "key" (then by key), paged as the
// query is. Refused when `groupBy` names none of the entity's groupings.
cloud::Result<Grouped> run_grouped(db::Connection& connection, const Query& query, const nlohmann::json& request);

// {data, total, totals}
nlohmann::json grouped_answer(const Grouped& grouped);

}  // namespace cloud::list
