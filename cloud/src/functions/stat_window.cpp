/*
 * Paces and performs trimming of stored stat reports: due grants a trim until one has been
 * granted, then again after reports_per_trim reports or trim_interval_ms, and trim_stat_reports
 * deletes up to a cut-off the database computes.
 */
#include "cloud/functions/stat_window.hpp"

namespace cloud::functions {
namespace {

constexpr std::int64_t retention_ms = 30LL * 24 * 60 * 60 * 1000;

}  // namespace

bool StatTrimPace::due(std::int64_t now_ms) {
    const std::lock_guard lock{mutex_};
    ++reports_since_;
    if (trimmed_ && reports_since_ < reports_per_trim && now_ms - last_trim_ms_ < trim_interval_ms) return false;
    trimmed_ = true;
    reports_since_ = 0;
    last_trim_ms_ = now_ms;
    return true;
}

void trim_stat_reports(db::Connection& db, std::int64_t now_ms) {
    auto cut = db.query(stat_trim_cut_off, max_kept_reports - 1, now_ms - retention_ms);
    // No row, or a cut-off of zero or less, means there is nothing to delete.
    if (!cut.next() || cut.integer(0) <= 0) return;
    db.run(stat_trim_delete, cut.integer(0));
}

}  // namespace cloud::functions
