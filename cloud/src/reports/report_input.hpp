#pragma once
// A report request read once into what the reports compute from: the
// report's kind and target, the grouping of a target's rows and the period.
// Every field is checked here, so report code never sees the request.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud::reports {

// What a report ranks: `type` of the request.
enum class Subject { store, goods, category, brand, member };
// How a target's rows are grouped: `groupBy` of the request.
enum class Grouping { goods, store, date };

// Both ends in milliseconds, inclusive.
struct Period {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

struct Page {
    std::int64_t number = 1;
    std::int64_t size = 0;  // 0: every row
};

struct StatsInput {
    Subject subject = Subject::store;
    std::string target_id;  // empty on the overview
    std::optional<Grouping> grouping;
    Period period;
    std::string keyword;
    Page page;
};

// The permission code that admits the reports of `subject`.
std::string subject_code(Subject subject);

// {type, startDay, endDay, keyword, targetId, pageNo, pageSize}, and `groupBy`
// when `grouped`.
Result<StatsInput> read_stats_input(const nlohmann::json& request, bool grouped);
// {startDay, endDay, dateType "day"}.
Result<Period> read_trend_input(const nlohmann::json& request);

}  // namespace cloud::reports
