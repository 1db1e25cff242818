// Grouped lists: one row per goods or per local day with sums and a count,
// sorted on a sum, paged, with the group count, totals, conditions on a
// group's sums and sums before and within a period.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/list/group.hpp"
#include "time_zone.hpp"

namespace cloud::list {
namespace {

using nlohmann::json;
using Window = PeriodSum::Window;
using cloud::testing::TimeZone;

// Both lines and goods are scoped by company. The goods grouping carries an extra MAX(g.name)
// column, and the day grouping depends on the process time zone through local_day. The period sums
// split l.made around the request's startDay and endDay. amountAtLeast tests a group's SUM, not a
// single line.
const Entity lines{
    .table = "lines l",
    .company_column = "l.company_id",
    .joins = {{.table = "goods g", .on = "g.id = l.goods_id", .company_column = "g.company_id"}},
    .columns = "l.id AS _id",
    .filters = {{"goodsId", "l.goods_id = ?"}},
    .sums = {{"quantity", "l.qty"}, {"amount", "l.amount"}},
    .groupings = {{"goods", "l.goods_id", "MAX(g.name) AS goods_name"}, {"day", "local_day(l.made)"}},
    .period_sums = {{"before_amount", "l.amount", "l.made", Window::before}, {"within_amount", "l.amount", "l.made", Window::within}},
    .group_filters = {{"amountAtLeast", "SUM(l.amount) >= ?"}},
};

class ListGroupTest : public ::testing::Test {
protected:
    // g1 has two lines on either side of local midnight in Shanghai, g2 has one on 10 February and
    // g3 has one on 5 March. Line x has the same timestamp as b but belongs to company c2, so it
    // must never count.
    ListGroupTest() {
        // 2026-03-01 23:59:59 and 2026-03-02 00:00:00 in Shanghai, 15:59:59
        // and 16:00:00 in UTC; then 10 February and 5 March.
        db.execute(
            "CREATE TABLE goods (id TEXT, company_id TEXT, name TEXT);"
            "CREATE TABLE lines (id TEXT, company_id TEXT, goods_id TEXT, qty INTEGER, amount INTEGER, made INTEGER);"
            "INSERT INTO goods VALUES ('g1', 'c1', '可乐'), ('g2', 'c1', '雪碧'), ('g3', 'c1', '芬达'), ('g9', 'c2', '别家');"
            "INSERT INTO lines VALUES ('a', 'c1', 'g1', 2000, 5000, 1772380799000), ('b', 'c1', 'g1', 1000, 2500, 1772380800000),"
            " ('c', 'c1', 'g2', 4000, 8000, 1770696000000), ('d', 'c1', 'g3', 500, 1000, 1772683200000),"
            " ('x', 'c2', 'g9', 9, 99999, 1772380800000);");
        EXPECT_TRUE(db.ok()) << db.error().value_or("");
    }

    // Runs for company c1 and passes the request to run_grouped as well as to the query. A refusal
    // comes back as {"refused": message}, which lets the tests read it with value("refused", "").
    json grouped(const json& request) {
        const Query query{lines, "c1", request};
        const auto result = run_grouped(db, query, request);
        EXPECT_TRUE(db.ok()) << request.dump() << ": " << db.error().value_or("");
        return result ? grouped_answer(*result) : json{{"refused", result.refusal().message}};
    }

    // Collects each group's "key" in the order the groups are returned.
    static std::vector<std::string> keys(const json& answer) {
        std::vector<std::string> found;
        for (const auto& row : answer["data"]) found.push_back(row["key"]);
        return found;
    }

    db::Connection db{":memory:"};
};

TEST_F(ListGroupTest, GroupsByGoodsSortedOnASumPagedWithTotals) {
    struct Case {
        json request;
        std::vector<std::string> keys;
        std::int64_t groups;
        json totals;
    };
    // Totals with no period and no group filter: 4 lines; quantity 2000+1000+4000+500 = 7500;
    // amount 5000+2500+8000+1000 = 16500. With no startDay everything counts as within.
    const json all{{"count", 4}, {"quantity", 7500}, {"amount", 16500}, {"before_amount", 0}, {"within_amount", 16500}};
    // Paging changes the rows but never the group count or the totals. Page 3 of size 2 is empty
    // yet still reports 3 groups. Group sums are g1 7500, g2 8000 and g3 1000, so amountAtLeast
    // 5000 drops g3. The totals then follow the filter: 3 lines, quantity 7000, amount 15500.
    // Sorting on count descending puts g1, with its two lines, first.
    const Case cases[] = {
        {{{"groupBy", "goods"}}, {"g1", "g2", "g3"}, 3, all},
        {{{"groupBy", "goods"}, {"sortField", "amount"}, {"sortOrder", "desc"}, {"pageNo", 1}, {"pageSize", 2}}, {"g2", "g1"}, 3, all},
        {{{"groupBy", "goods"}, {"sortField", "amount"}, {"sortOrder", "desc"}, {"pageNo", 2}, {"pageSize", 2}}, {"g3"}, 3, all},
        {{{"groupBy", "goods"}, {"sortFields", {{"count", "desc"}}}}, {"g1", "g2", "g3"}, 3, all},
        {{{"groupBy", "goods"}, {"pageNo", 3}, {"pageSize", 2}}, {}, 3, all},
        {{{"groupBy", "goods"}, {"amountAtLeast", 5000}},
         {"g1", "g2"},
         2,
         {{"count", 3}, {"quantity", 7000}, {"amount", 15500}, {"before_amount", 0}, {"within_amount", 15500}}},
        {{{"groupBy", "goods"}, {"goodsId", "g3"}},
         {"g3"},
         1,
         {{"count", 1}, {"quantity", 500}, {"amount", 1000}, {"before_amount", 0}, {"within_amount", 1000}}},
    };
    for (const auto& test : cases) {
        const auto answer = grouped(test.request);
        EXPECT_EQ(keys(answer), test.keys) << test.request.dump();
        EXPECT_EQ(answer["total"], test.groups) << test.request.dump();
        EXPECT_EQ(answer["totals"], test.totals) << test.request.dump();
    }
    // A group row carries its key, the grouping's extra goods_name column, the line count, each
    // sum and both period sums.
    const auto first = grouped({{"groupBy", "goods"}})["data"][0];
    EXPECT_EQ(first, json({{"key", "g1"},
                           {"goods_name", "可乐"},
                           {"count", 2},
                           {"quantity", 3000},
                           {"amount", 7500},
                           {"before_amount", 0},
                           {"within_amount", 7500}}));
}

// The braces end the Shanghai time zone before UTC is set below.
TEST_F(ListGroupTest, GroupsByLocalDayAcrossMidnightAndSumsBeforeAndWithinAPeriod) {
    {
        const TimeZone shanghai{"Asia/Shanghai"};
        // Line a at 23:59:59 and line b at 00:00:00 local time fall on 1 and 2 March, giving four
        // days.
        EXPECT_EQ(keys(grouped({{"groupBy", "day"}})), (std::vector<std::string>{"2026-02-10", "2026-03-01", "2026-03-02", "2026-03-05"}));
        // For March, g1's lines count as within (5000+2500 = 7500). g2's February line counts as
        // before (8000). Adding g3's 1000, the within total is 8500.
        const auto march = grouped({{"groupBy", "goods"}, {"startDay", "2026-03-01"}, {"endDay", "2026-03-31"}});
        EXPECT_EQ(march["data"][0]["before_amount"], 0);
        EXPECT_EQ(march["data"][0]["within_amount"], 7500);
        EXPECT_EQ(march["data"][1]["before_amount"], 8000);
        EXPECT_EQ(march["data"][1]["within_amount"], 0);
        EXPECT_EQ(march["totals"]["before_amount"], 8000);
        EXPECT_EQ(march["totals"]["within_amount"], 8500);
        // A window of one day holds only line a (5000).
        const auto first_day = grouped({{"groupBy", "goods"}, {"startDay", "2026-03-01"}, {"endDay", "2026-03-01"}});
        EXPECT_EQ(first_day["data"][0]["within_amount"], 5000) << "the line past local midnight belongs to the next day";
    }
    // In UTC both lines fall on 1 March (15:59:59 and 16:00:00), so there are three days and that
    // day's group counts 2 lines.
    const TimeZone utc{"UTC"};
    const auto days = grouped({{"groupBy", "day"}});
    EXPECT_EQ(keys(days), (std::vector<std::string>{"2026-02-10", "2026-03-01", "2026-03-05"}));
    EXPECT_EQ(days["data"][1]["count"], 2);
}

// groupBy must be the name of a known grouping given as text. Unknown text, null, an array, or a
// request that is not an object all get the same refusal.
TEST_F(ListGroupTest, RefusesUnknownGroupingsAndKeepsSqlLookingValuesInert) {
    for (const json& name : {json("nope"), json("goods; DROP TABLE lines"), json(nullptr), json({"goods"})}) {
        EXPECT_EQ(grouped({{"groupBy", name}}).value("refused", ""), "不支持的分组方式") << name.dump();
    }
    EXPECT_EQ(grouped(json::array()).value("refused", ""), "不支持的分组方式");
    // Filter values are bound to the "?" placeholders, so the goodsId text matches no goods and
    // nothing is grouped.
    const auto injected = grouped({{"groupBy", "goods"}, {"goodsId", "g1' OR '1'='1"}, {"amountAtLeast", "0 OR 1=1"}});
    EXPECT_EQ(injected["total"], 0);
    EXPECT_EQ(injected["totals"]["count"], 0);
    // A sortField that is not a known sum falls back to the default key order.
    EXPECT_EQ(keys(grouped({{"groupBy", "goods"}, {"sortField", "amount DESC; DROP TABLE lines"}})),
              (std::vector<std::string>{"g1", "g2", "g3"}));
    // Counts the rows to show that all five lines are still in the table.
    auto count = db.query("SELECT COUNT(*) FROM lines");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), 5);
}

}  // namespace
}  // namespace cloud::list
