#pragma once
// Reading the loosely typed values of a request as the screens send them:
// numbers that may come as text, states that may come as a list, times that
// may come as a date. Shared by every area's form step and by the lists.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud {

// A whole number sent as a number or as decimal text; nothing for anything
// else or for numbers beyond 10^15.
std::optional<std::int64_t> integer_value(const nlohmann::json& value);

// Reads `state` as the screens send it: a number, a numeric text, or a list
// of them; empty text and null mean no filter.
std::vector<std::int64_t> state_values(const nlohmann::json& value);

// Milliseconds of `value` (a number, or "YYYY-MM-DD[ HH:mm[:ss]]" in local
// time); `end_of_day` moves a bare date to its last millisecond.
std::optional<std::int64_t> time_value(const nlohmann::json& value, bool end_of_day);

}  // namespace cloud
