#pragma once
// The window of anonymous statistics reports: the latest 10,000 of the last
// 30 days. Anyone may report, so a report must hold the one writer only for
// its own row: old reports go in batches, every 100 reports or once a
// minute, by a cut-off id found through indexes, never by a scan.
#include <cstdint>
#include <mutex>

#include "cloud/db/connection.hpp"

namespace cloud::functions {

inline constexpr std::int64_t max_kept_reports = 10'000;
inline constexpr std::int64_t reports_per_trim = 100;
inline constexpr std::int64_t trim_interval_ms = 60'000;

// The highest id to remove: below the latest `max_kept_reports`, or the
// last report older than the retention (bound: kept - 1, oldest kept time).
inline constexpr char stat_trim_cut_off[] =
    "SELECT MAX(IFNULL((SELECT MAX(id) FROM stat_reports), 0) - ?, "
    "IFNULL((SELECT id FROM stat_reports WHERE create_time < ? ORDER BY create_time DESC LIMIT 1), 0))";
inline constexpr char stat_trim_delete[] = "DELETE FROM stat_reports WHERE id <= ?";

// When the next trim is due. Shared by every call of the receiver.
class StatTrimPace {
public:
    bool due(std::int64_t now_ms);

private:
    std::mutex mutex_;
    std::int64_t reports_since_ = 0;
    std::int64_t last_trim_ms_ = 0;
    bool trimmed_ = false;
};

// Removes the reports outside the window as of `now_ms`.
void trim_stat_reports(db::Connection& db, std::int64_t now_ms);

}  // namespace cloud::functions
