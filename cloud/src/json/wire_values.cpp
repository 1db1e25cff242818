/*
 * Converts request JSON leniently into 64-bit integers and epoch milliseconds. Integers may arrive
 * as any JSON number or as decimal text. A state may be a single value or a list. A time may be a
 * number or a local "YYYY-MM-DD[ HH:MM:SS]" string, and end_of_day moves the result to the last
 * millisecond of the day or second.
 */
#include "cloud/json/wire_values.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace cloud {

std::optional<std::int64_t> integer_value(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        // Unsigned values above int64 max are clamped to that max.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN and values outside ±1e15 are rejected. Others are truncated toward zero, so 2.9
        // becomes 2 and -2.9 becomes -2.
        if (!(number >= -1e15 && number <= 1e15)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole string must parse, so "", "12a" and "+5" are rejected.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::vector<std::int64_t> state_values(const nlohmann::json& value) {
    std::vector<std::int64_t> states;
    if (value.is_array()) {
        for (const auto& item : value) {
            // Items that do not convert are skipped, so [1, "x", 3] gives {1, 3}.
            if (auto number = integer_value(item)) states.push_back(*number);
        }
    } else if (auto number = integer_value(value)) {
        states.push_back(*number);
    }
    return states;
}

std::optional<std::int64_t> time_value(const nlohmann::json& value, bool end_of_day) {
    if (value.is_number()) return integer_value(value);
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    std::tm parts{};
    int seconds = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                                 &parts.tm_min, &seconds);
    // Text that is not a date falls back to integer parsing, so a millisecond timestamp sent as a
    // string still works.
    if (read < 3) return integer_value(value);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_sec = seconds;
    // The fields are local time, and -1 lets mktime decide daylight saving.
    parts.tm_isdst = -1;
    const bool whole_day = read == 3 && end_of_day;
    if (whole_day) {
        parts.tm_hour = 23;
        parts.tm_min = 59;
        parts.tm_sec = 59;
    }
    const std::time_t seconds_since_epoch = std::mktime(&parts);
    if (seconds_since_epoch == -1) return std::nullopt;
    // A date-only end becomes 23:59:59.999. A full time with seconds gets .999 at the end. A date
    // with hours or minutes only, or any start value, gets .000.
    return std::int64_t{seconds_since_epoch} * 1000 + (whole_day || (read == 6 && end_of_day) ? 999 : 0);
}

}  // namespace cloud
