/*
 * Tests the single-table list engine over goods_brands: its keyword, state and date filters,
 * company scope, paging with a total of every match, and the rule that only listed fields may be
 * sorted on. It also checks that counting inside the page's scan gives the same rows and total as
 * a separate count. Page fields are tried with zero, negative, text and overflowing values. The
 * fixture stores five brands for c1 and one for c2, each with sort equal to its time divided by
 * 1000, so the default order sort ASC lists b1 to b5. A last test shows time_value turning numbers
 * and local dates into millisecond bounds.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/json/wire_values.hpp"
#include "cloud/list/run.hpp"
#include "masterdata_fixture.hpp"

namespace cloud::list {
namespace {

using nlohmann::json;

// The default order is sort then create_time, both ascending. Only name and sort may be named in
// sortField.
const Entity brands{
    .table = "goods_brands",
    .columns = "id AS _id, name, sort, state, remark, create_time",
    .json_columns = {},
    .keyword_columns = {"name", "remark"},
    .state_column = "state",
    .date_column = "create_time",
    .sort_columns = {{"name", "name"}, {"sort", "sort"}},
    .default_order = "sort ASC, create_time ASC",
};

class ListQueryTest : public testing::MasterDataDatabase {
protected:
    // b3's name holds a literal % and b4's a literal _, to test keyword matching on those
    // characters. b3 and b5 are the only brands with state 0.
    ListQueryTest() {
        add("c1", "b1", "百事", 1, "饮料", 1000);
        add("c1", "b2", "可口可乐", 1, "", 2000);
        add("c1", "b3", "50%折扣", 0, "促销", 3000);
        add("c1", "b4", "a_b", 1, "", 4000);
        add("c1", "b5", "康师傅", 0, "", 5000);
        add("c2", "x1", "百事", 1, "other company", 1000);
    }
    // Gives each brand sort = time / 1000, so brands inserted at 1000 to 5000 get sort 1 to 5.
    void add(const char* company, const char* id, const char* name, int state, const char* remark, std::int64_t time) {
        db.run("INSERT INTO goods_brands (id, company_id, name, sort, state, remark, create_time) VALUES (?, ?, ?, ?, ?, ?, ?)", id,
               company, name, time / 1000, state, remark, time);
    }
    // Returns the matched ids in order for company c1 unless another company is given.
    std::vector<std::string> ids(const json& request, const char* company = "c1") {
        const Query query{brands, company, request};
        const auto result = run(db, query);
        std::vector<std::string> found;
        for (const auto& row : result.rows) found.push_back(row["_id"]);
        return found;
    }
};

TEST_F(ListQueryTest, FiltersByKeywordStateAndDates) {
    struct Case {
        json request;
        std::vector<std::string> expected;
    };
    // Keywords are trimmed before matching, so "  促销 " finds b3's remark. % and _ match only
    // themselves, not any text. State may be a number or a numeric string, while an empty string
    // or null applies no state filter. Day bounds given as numbers include both ends: 2000 to 4000
    // keeps b2, b3 and b4.
    const std::vector<Case> cases{
        {json::object(), {"b1", "b2", "b3", "b4", "b5"}},
        {{{"keyword", "百事"}}, {"b1"}},
        {{{"keyword", "  促销 "}}, {"b3"}},
        {{{"keyword", "%"}}, {"b3"}},
        {{{"keyword", "_"}}, {"b4"}},
        {{{"keyword", ""}}, {"b1", "b2", "b3", "b4", "b5"}},
        {{{"state", 0}}, {"b3", "b5"}},
        {{{"state", "1"}}, {"b1", "b2", "b4"}},
        {{{"state", json::array({0, "1"})}}, {"b1", "b2", "b3", "b4", "b5"}},
        {{{"state", ""}}, {"b1", "b2", "b3", "b4", "b5"}},
        {{{"state", nullptr}}, {"b1", "b2", "b3", "b4", "b5"}},
        {{{"state", 0}, {"keyword", "康"}}, {"b5"}},
        {{{"startDay", 2000}, {"endDay", 4000}}, {"b2", "b3", "b4"}},
        {{{"startDay", 4500}}, {"b5"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.request), c.expected) << c.request.dump();
}

// c2 sees only its own x1 although b1 has the same name, and company c3 has no rows.
TEST_F(ListQueryTest, AnotherCompanysRowsAreNeverListed) {
    EXPECT_EQ(ids({{"keyword", "百事"}}, "c2"), std::vector<std::string>{"x1"});
    EXPECT_TRUE(ids(json::object(), "c3").empty());
}

// Page 2 of size 2 in the default order starts at the third brand, b3. total counts all five
// matches.
TEST_F(ListQueryTest, PagesCountEveryMatch) {
    const Query query{brands, "c1", {{"pageNo", 2}, {"pageSize", 2}}};
    const auto result = run(db, query);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0]["_id"], "b3");
    EXPECT_EQ(result.total, 5);
    const auto answered = answer(result, query);
    EXPECT_EQ(answered["total"], 5);
    EXPECT_EQ(answered["data"].size(), 2u);

    // Text page fields are read as numbers. With state 1 there are 3 matches, so page 3 of size 2
    // starts past them: it has no rows but total is still 3.
    const Query last{brands, "c1", {{"pageNo", "3"}, {"pageSize", "2"}, {"state", 1}}};
    EXPECT_EQ(run(db, last).rows.size(), 0u);
    EXPECT_EQ(run(db, last).total, 3);
}

// Counting in the page's own scan answers what the separate count answers,
// on a page past the end too.
TEST_F(ListQueryTest, ACountWithTheRowsAnswersAsACountApart) {
    // Runs each request on a copy of the entity with count_with_rows set and compares it with the
    // plain run. The requests include a page beyond the last (page 4 of size 2 starts at row 7 of
    // 5), a keyword with no match, and a sort on name.
    Entity counted_with_rows = brands;
    counted_with_rows.count_with_rows = true;
    for (const json& request :
         {json{{"pageNo", 1}, {"pageSize", 2}}, json{{"pageNo", 3}, {"pageSize", 2}}, json{{"pageNo", 4}, {"pageSize", 2}},
          json{{"pageNo", 1}, {"pageSize", 20}, {"keyword", "事"}}, json{{"pageNo", 1}, {"pageSize", 20}, {"keyword", "无此品牌"}},
          json{{"pageNo", 2}, {"pageSize", 1}, {"state", 0}, {"sortField", "name"}}, json{{"keyword", "可"}}}) {
        const auto apart = run(db, Query{brands, "c1", request});
        const auto together = run(db, Query{counted_with_rows, "c1", request});
        EXPECT_EQ(together.rows, apart.rows) << request.dump();
        EXPECT_EQ(together.total, apart.total) << request.dump();
    }
}

// pageNo 0 reads as the first page. A pageSize of -1 yields one row, and a text pageNo with a huge
// pageSize yields all five.
TEST_F(ListQueryTest, OddPageFieldsFallBackToSaneValues) {
    EXPECT_EQ(ids({{"pageNo", 0}, {"pageSize", 2}}), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(ids({{"pageNo", -4}, {"pageSize", -1}}), std::vector<std::string>{"b1"});
    EXPECT_EQ(ids({{"pageNo", "x"}, {"pageSize", 1000000}}).size(), 5u);
    // Pages far past the end are empty, never wrapped round to the first.
    EXPECT_TRUE(ids({{"pageNo", INT64_MAX}, {"pageSize", 2}}).empty());
    // Page numbers this large would overflow an offset of pageNo × pageSize, yet the result must
    // stay empty.
    EXPECT_TRUE(ids({{"pageNo", UINT64_MAX}, {"pageSize", 1000}}).empty());
    EXPECT_TRUE(ids({{"pageNo", "9223372036854775807"}, {"pageSize", 1000}}).empty());
    // A page number beyond 64-bit range together with a pageSize of 1e300 lists all five rows, as
    // the first page does.
    EXPECT_EQ(ids({{"pageNo", "99999999999999999999"}, {"pageSize", 1e300}}).size(), 5u);
    const Query unpaged{brands, "c1", json::object()};
    // With no page fields the answer is a bare array, not the paged object.
    EXPECT_TRUE(answer(run(db, unpaged), unpaged).is_array());
}

// "descend" is read as descending order. A sortField that is not allowed falls back to the default
// order, giving b3 then b5.
TEST_F(ListQueryTest, SortsOnlyByAllowedFields) {
    EXPECT_EQ(ids({{"sortField", "name"}, {"sortOrder", "descend"}, {"state", 1}}), (std::vector<std::string>{"b1", "b2", "b4"}));
    EXPECT_EQ(ids({{"sortField", "name"}, {"sortOrder", "asc"}, {"state", 1}}), (std::vector<std::string>{"b4", "b2", "b1"}));
    EXPECT_EQ(ids({{"sortField", "remark; DROP TABLE goods_brands"}, {"state", 0}}), (std::vector<std::string>{"b3", "b5"}));
}

// Each input must either match nothing or be ignored and list all five brands.
TEST_F(ListQueryTest, SqlLookingInputChangesNothing) {
    for (const json& request :
         {json{{"keyword", "' OR 1=1 --"}}, json{{"keyword", "\"); DROP TABLE goods_brands; --"}}, json{{"state", "1 OR 1=1"}},
          json{{"startDay", "0; DELETE FROM goods_brands"}}, json{{"pageSize", "1; DROP TABLE goods_brands"}}}) {
        const auto found = ids(request);
        EXPECT_TRUE(found.empty() || found.size() == 5u) << request.dump();
    }
    // The keyword is compared as plain text, so it matches no brand.
    EXPECT_TRUE(ids({{"keyword", "' OR 1=1 --"}}).empty());
    EXPECT_EQ(ids(json::object()).size(), 5u);
    EXPECT_TRUE(db.ok());
}

// A number passes through time_value unchanged, and text that is not a date gives no value. A date
// gives the first millisecond of that local day, or the last one when the second argument is true,
// so end − start = 86,400,000 − 1. A date with a time adds its minutes: 10:30 is 630 × 60,000 ms
// after the start of the day.
TEST(ListTimeValue, ReadsNumbersAndLocalDates) {
    EXPECT_EQ(time_value(1234, false), 1234);
    EXPECT_FALSE(time_value("soon", false).has_value());
    const auto start = time_value("2026-03-12", false);
    const auto end = time_value("2026-03-12", true);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(*end - *start, 86'400'000 - 1);
    EXPECT_EQ(*time_value("2026-03-12 10:30", false) - *start, (10 * 60 + 30) * 60'000);
}

}  // namespace
}  // namespace cloud::list
