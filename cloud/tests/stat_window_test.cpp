// The anonymous statistics reports stay within their window, trimmed in
// batches through indexes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/functions/platform_objects.hpp"
#include "cloud/functions/stat_window.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using StatWindowTest = CloudFixture;

// Sends enough reports to pass the cap by three whole trim batches plus seven. It samples the kept
// count on every tenth report, to show that the table may grow past max_kept_reports and is then
// cut back by at most reports_per_trim.
TEST_F(StatWindowTest, KeepsTheLatestReportsWithinOneBatchOverTheCap) {
    const auto receiver = functions::stat_receiver(*services);
    const nlohmann::json report{
        {"method", "report"}, {"params", {{{"data", {{{"lt", "1"}, {"url", "/home"}}}}}}}, {"clientInfo", {{"deviceId", device}}}};
    const auto kept = [&] { return count("SELECT COUNT(*) FROM stat_reports"); };
    std::int64_t most = 0;
    for (std::int64_t i = 0; i < functions::max_kept_reports + 3 * functions::reports_per_trim + 7; ++i) {
        ASSERT_EQ(receiver(report).value("errCode", -1), 0);
        if (i % 10 == 0) most = std::max(most, kept());
    }
    // A peak above the cap shows trimming is not run on each insert. The upper bound shows the
    // table never grows by more than one batch before a trim.
    EXPECT_GT(most, functions::max_kept_reports) << "trimmed in batches, not at every report";
    EXPECT_LE(most, functions::max_kept_reports + functions::reports_per_trim);
    EXPECT_GE(kept(), functions::max_kept_reports);
    // Ids running without a gap from MIN to MAX mean the rows removed were the oldest ones.
    EXPECT_EQ(count("SELECT MAX(id) - MIN(id) + 1 FROM stat_reports"), kept()) << "the latest are kept";

    // A month on, the next report is the only one left after a minute's pause.
    now += 31LL * 24 * 60 * 60 * 1000;
    ASSERT_EQ(receiver(report).value("errCode", -1), 0);
    EXPECT_EQ(kept(), 1);
}

// Asks SQLite for the plans of both trim statements. Column 3 of an EXPLAIN QUERY PLAN row holds
// each step's detail text.
TEST_F(StatWindowTest, TrimsThroughIndexesWithoutAScan) {
    std::vector<std::string> plan;
    store->read([&](db::Connection& db) {
        for (const char* statement : {functions::stat_trim_cut_off, functions::stat_trim_delete}) {
            auto rows = db.query(std::string{"EXPLAIN QUERY PLAN "} + statement);
            while (rows.next()) plan.push_back(rows.text(3));
        }
        return true;
    });
    ASSERT_FALSE(plan.empty());
    // A full scan would make each trim cost grow with the table. The cut-off must come from the
    // time index and the delete from a rowid range on the primary key.
    for (const auto& step : plan) EXPECT_FALSE(step.starts_with("SCAN stat_reports")) << step;
    const auto uses = [&](std::string_view text) {
        return std::any_of(plan.begin(), plan.end(), [&](const auto& step) { return step.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(uses("INDEX stat_reports_time"));
    EXPECT_TRUE(uses("INTEGER PRIMARY KEY (rowid<?)"));
}

}  // namespace
}  // namespace cloud::testing
