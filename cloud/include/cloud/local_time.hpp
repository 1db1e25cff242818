#pragma once
// The cloud's local time (the process's time zone): the one breakdown of a
// moment that document numbers, exports, file lists and day groupings share.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace cloud {

inline std::tm local_time(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// `format` (strftime's) of `ms` in local time.
inline std::string local_time_text(std::int64_t ms, const char* format) {
    const std::tm local = local_time(ms);
    std::array<char, 64> text{};
    const auto length = std::strftime(text.data(), text.size(), format, &local);
    return {text.data(), length};
}

// The local day of `ms` as "YYYY-MM-DD": the key of a grouping by day.
inline std::string local_day(std::int64_t ms) { return local_time_text(ms, "%Y-%m-%d"); }

}  // namespace cloud
