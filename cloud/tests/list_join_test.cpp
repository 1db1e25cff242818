// The list engine over a document table joined to its party: named
// filters, sorts on several fields, totals, paging and the company scope of
// both tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"

namespace cloud::list {
namespace {

using nlohmann::json;

// Both bills and the joined parties are scoped by company. Keywords search the bill number and the
// party name. Sorts accept only the three names listed and map each one to its column. The count
// sum adds 1 per row, so it should equal the total.
const Entity bills{
    .table = "bills b",
    .company_column = "b.company_id",
    .joins = {{.table = "parties p", .on = "p.id = b.party_id", .company_column = "p.company_id"}},
    .columns = "b.id AS _id, b.bill_no, b.money, p.name AS party_name",
    .keyword_columns = {"b.bill_no", "p.name"},
    .state_column = "b.state",
    .filters = {{"partyId", "b.party_id = ?"}, {"minMoney", "b.money >= ?"}},
    .sort_columns = {{"money", "b.money"}, {"billNo", "b.bill_no"}, {"party", "p.name"}},
    .default_order = "b.bill_no ASC",
    .sums = {{"money", "b.money"}, {"count", "1"}},
};

class ListJoinTest : public ::testing::Test {
protected:
    // Bill s4 belongs to c1 but points at p9, a party of company c2. Bill x1 in c2 repeats bill
    // number XS-01.
    ListJoinTest() {
        db.execute(
            "CREATE TABLE parties (id TEXT, company_id TEXT, name TEXT);"
            "CREATE TABLE bills (id TEXT, company_id TEXT, party_id TEXT, bill_no TEXT, money INTEGER, state INTEGER);"
            "INSERT INTO parties VALUES ('p1', 'c1', '华联'), ('p2', 'c1', '永辉'), ('p9', 'c2', '别家客户');"
            "INSERT INTO bills VALUES ('s1', 'c1', 'p1', 'XS-01', 500, 1), ('s2', 'c1', 'p2', 'XS-02', 300, 1),"
            " ('s3', 'c1', 'p1', 'XS-03', 300, 0), ('s4', 'c1', 'p9', 'XS-04', 100, 1), ('x1', 'c2', 'p9', 'XS-01', 999, 1);");
        EXPECT_TRUE(db.ok()) << db.error().value_or("");
    }

    // Runs the query for company c1 and answers in the paged form, with data, total and totals.
    json listed(const json& request) {
        const Query query{bills, "c1", request};
        const auto result = run(db, query);
        EXPECT_TRUE(db.ok()) << request.dump() << ": " << db.error().value_or("");
        return paged_answer(result);
    }

    static std::vector<std::string> ids(const json& answer) {
        std::vector<std::string> found;
        for (const auto& row : answer["data"]) found.push_back(row["_id"]);
        return found;
    }

    db::Connection db{":memory:"};
};

TEST_F(ListJoinTest, FiltersSortsPagesAndTotals) {
    struct Case {
        json request;
        std::vector<std::string> ids;
        std::int64_t total;
        std::int64_t money;
    };
    // An empty partyId applies no filter. minMoney 300 with state 1 keeps s1 (500) and s2 (300);
    // s3 is dropped for its state 0 and s4 for its 100. Money ascending then bill number
    // descending puts the tied 300s as s3 before s2. Sorting by party descending puts s4 last
    // because its party name is not joined and is null, and the tie between s1 and s3 comes out in
    // bill-number order. Page 2 of size 3 holds only s4 but still reports all 4 and 1200.
    const std::vector<Case> cases{
        {json::object(), {"s1", "s2", "s3", "s4"}, 4, 1200},
        {{{"partyId", "p1"}}, {"s1", "s3"}, 2, 800},
        {{{"partyId", ""}}, {"s1", "s2", "s3", "s4"}, 4, 1200},
        {{{"minMoney", 300}, {"state", 1}}, {"s1", "s2"}, 2, 800},
        {{{"keyword", "永辉"}}, {"s2"}, 1, 300},
        {{{"sortField", {"money", "billNo"}}, {"sortOrder", {"asc", "desc"}}}, {"s4", "s3", "s2", "s1"}, 4, 1200},
        {{{"sortField", "party"}, {"sortOrder", "desc"}}, {"s2", "s1", "s3", "s4"}, 4, 1200},
        {{{"pageNo", 2}, {"pageSize", 3}}, {"s4"}, 4, 1200},
        {{{"pageNo", 1}, {"pageSize", 2}, {"partyId", "p1"}}, {"s1", "s3"}, 2, 800},
    };
    for (const auto& entry : cases) {
        const auto answer = listed(entry.request);
        EXPECT_EQ(ids(answer), entry.ids) << entry.request.dump();
        EXPECT_EQ(answer["total"], entry.total) << entry.request.dump();
        EXPECT_EQ(answer["totals"]["money"], entry.money) << "totals cover every page: " << entry.request.dump();
        // The count sum adds 1 for each row, so it must equal the matched total.
        EXPECT_EQ(answer["totals"]["count"], entry.total) << entry.request.dump();
    }
}

// s4 is c1's own bill, so it is listed. Its party p9 belongs to c2, so the join leaves party_name
// null, and a keyword matching only that party's name finds nothing.
TEST_F(ListJoinTest, TheJoinedTableIsScopedToTheCompany) {
    const auto answer = listed({{"partyId", "p9"}});
    ASSERT_EQ(ids(answer), std::vector<std::string>{"s4"}) << "another company's bill never shows";
    EXPECT_TRUE(answer["data"][0]["party_name"].is_null()) << "another company's party is never joined";
    EXPECT_TRUE(ids(listed({{"keyword", "别家"}})).empty());
}

// Each odd value must either match nothing or be ignored, falling back to all four bills.
TEST_F(ListJoinTest, SqlLookingValuesAreInert) {
    for (const json& request :
         {json{{"partyId", "p1' OR '1'='1"}}, json{{"minMoney", "0 OR 1=1"}}, json{{"sortField", {"money; DROP TABLE bills", "b.id"}}},
          json{{"partyId", {"p1", "p2"}}}, json{{"sortField", "money"}, {"sortOrder", "desc; DROP TABLE bills"}}}) {
        const auto found = ids(listed(request));
        EXPECT_TRUE(found.empty() || found.size() == 4u) << request.dump();
    }
    // A partyId carrying SQL text is compared as a plain value, so it matches no party.
    EXPECT_TRUE(ids(listed({{"partyId", "p1' OR '1'='1"}})).empty());
    // All four bills still list, so no table or row was dropped.
    EXPECT_EQ(ids(listed(json::object())).size(), 4u);
}

}  // namespace
}  // namespace cloud::list
