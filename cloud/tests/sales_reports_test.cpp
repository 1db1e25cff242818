// The sales reports and home figures over a company worked out by hand
// (sales_report_fixture.hpp): every report kind, target and grouping, the
// refusals, who sees what, and the days and months by a set clock.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sales_report_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Action paths of the three sales report calls and of the home figures.
constexpr const char* stats = "sales/report/getSalesStatsData";
constexpr const char* detail = "sales/report/listSalesStatsDetail";
constexpr const char* by_date = "sales/report/groupSalesStatsByDate";
constexpr const char* home = "dashboard/getHomeStatsData";

class SalesReportsTest : public SalesReportFixture {
protected:
    // The owner's rows over both days; the answer nests them under data.data.
    json rows_of(const std::string& action, const json& request) { return report(owner, action, with_period(request))["data"]; }
    // Request fields override the period's, so a case can replace startDay or endDay, as the
    // refusal cases do.
    json with_period(const json& request, std::int64_t start = feb28_start, std::int64_t end = mar1_last_ms) const {
        json data = period(start, end);
        data.update(request);
        return data;
    }
    // The rows' `field` in their order.
    static std::vector<json> column(const json& rows, const std::string& field) {
        // A row lacking the field yields null, so a missing value shows up as a mismatch instead
        // of throwing.
        std::vector<json> values;
        for (const auto& row : rows) values.push_back(row.value(field, json()));
        return values;
    }
};

// Every figure of a row that the case names, in fen and base units.
void expect_fields(const json& row, const json& expected) {
    // Only the named fields are compared, so extra fields in a row pass.
    for (const auto& [field, value] : expected.items()) EXPECT_EQ(row.value(field, json()), value) << field << " of " << row.dump();
}

TEST_F(SalesReportsTest, RanksGoodsCategoriesAndBrandsByTheirLines) {
    struct Case {
        const char* type;
        std::vector<json> ids;
        std::vector<json> amounts;
        std::vector<json> rates;
    };
    // Amounts are in fen after refunds: 可乐 5600 + 1250 − 2800 = 4050, 薯片 1500 + 2000 = 3500, 散糖
    // 1000 + 400 = 1400. Each rate is a share of 8950, e.g. 4050 / 8950 → 45.25, and the unnamed
    // brand holds 薯片 and 散糖, 3500 + 1400 = 4900.
    const std::vector<Case> cases{
        {"goods", {goods_id, crisps_id, sugar_id}, {4050, 3500, 1400}, {45.25, 39.11, 15.64}},
        {"category", {"cat-drinks", "cat-snacks", "none"}, {4050, 3500, 1400}, {45.25, 39.11, 15.64}},
        {"brand", {"none", "brand-cola"}, {4900, 4050}, {54.75, 45.25}},
    };
    for (const auto& c : cases) {
        // With pageNo and pageSize, the answer carries total beside the page.
        const auto answer = report(owner, stats, with_period({{"type", c.type}, {"pageNo", 1}, {"pageSize", 10}}));
        EXPECT_EQ(answer["total"], c.ids.size()) << c.type;
        EXPECT_EQ(column(answer["data"], "_id"), c.ids) << c.type;
        EXPECT_EQ(column(answer["data"], "total_amount"), c.amounts) << c.type;
        EXPECT_EQ(column(answer["data"], "total_rate"), c.rates) << c.type;
    }
    // Counts are base units: 24 + 5 + 1 gift sold, 12 returned, 18 net; cost 18 × 100 = 1800,
    // profit 4050 − 1800 = 2250, rate 2250 / 4050 → 55.56.
    const auto goods = rows_of(stats, {{"type", "goods"}});
    expect_fields(goods[0], {{"goods_name", "可乐"},
                             {"sales_amount", 6850},
                             {"sales_count", 30},
                             {"refund_amount", 2800},
                             {"refund_count", 12},
                             {"total_count", 18},
                             {"total_cost_amount", 1800},
                             {"total_profit_amount", 2250},
                             {"total_profit_rate", 55.56}});
    const auto categories = rows_of(stats, {{"type", "category"}});
    EXPECT_EQ(categories[0]["category_name"], "饮料");
    EXPECT_FALSE(categories[2].contains("category_name")) << "goods without a category form one unnamed row";
}

TEST_F(SalesReportsTest, RanksCustomersAndMembersByTheirDocuments) {
    // Customers rank on document totals, fee and discount included: 华联超市 7000 + 1250 − 2800 = 5450
    // of 8850 → 61.58, while its goods amount is 8350 − 2800 = 5550. Profit is 5450 − 2400 = 3050,
    // and 21 = 28 + 5 − 12 units.
    const auto customers = rows_of(stats, {{"type", "store"}});
    ASSERT_EQ(customers.size(), 2u);
    expect_fields(customers[0],
                  {{"_id", customer_id},
                   {"biz_id", customer_id},
                   {"biz_name", "华联超市"},
                   {"orders", {{"orders_amount", 8250}, {"orders_count", 2}, {"discount_amount", 300}, {"extentfee_amount", 200}}},
                   {"refund", {{"orders_amount", 2800}, {"orders_count", 1}, {"discount_amount", 0}, {"extentfee_amount", 0}}},
                   {"total_goods_amount", 5550},
                   {"total_discount_amount", 300},
                   {"total_extentfee_amount", 200},
                   {"total_amount", 5450},
                   {"total_count", 21},
                   {"total_rate", 61.58},
                   {"total_cost_amount", 2400},
                   {"total_profit_amount", 3050},
                   {"total_profit_rate", 55.96}});
    // S2 3000 + S4 400 = 3400 over 14 + 4 units, with cost 1300 + 200.
    expect_fields(
        customers[1],
        {{"biz_name", "便利店"}, {"total_amount", 3400}, {"total_count", 18}, {"total_rate", 38.42}, {"total_cost_amount", 1500}});

    // The clerk gets S2 as salesman and S3 as creator, 3000 + 1250; the owner gets S1 less R1,
    // 7000 − 2800; S4's removed creator, 400, has a null id.
    const auto members = rows_of(stats, {{"type", "member"}});
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(column(members, "_id"), (std::vector<json>{clerk_member, owner_member, nullptr}));
    EXPECT_EQ(column(members, "total_amount"), (std::vector<json>{4250, 4200, 400}));
    EXPECT_FALSE(members[2].contains("name")) << "a removed creator's documents are one row without id";
}

TEST_F(SalesReportsTest, KeywordNarrowsTheRankingButNotTheWhole) {
    // The keyword filters rows, but the rate stays a share of all customers' 8850.
    const auto answer = report(owner, stats, with_period({{"type", "store"}, {"keyword", "便利"}, {"pageNo", 1}, {"pageSize", 10}}));
    ASSERT_EQ(answer["total"], 1);
    EXPECT_EQ(answer["data"][0]["total_rate"], 38.42);
    // Three goods rows on pages of two leave one row on page two.
    EXPECT_EQ(rows_of(stats, {{"type", "goods"}, {"pageNo", 2}, {"pageSize", 2}}).size(), 1u) << "pages after ranking";
}

TEST_F(SalesReportsTest, SummarisesOneTarget) {
    struct Case {
        json request;
        json expected;
    };
    // targetId "creator" selects documents whose creator is no longer a member: S4's 400 of 8850 →
    // 4.52. The clerk's 19 units are S2's 14 and S3's 5.
    const std::vector<Case> cases{
        {{{"type", "store"}, {"targetId", other_customer}},
         {{"name", "便利店"},
          {"orders", {{"orders_amount", 3400}, {"orders_count", 2}, {"discount_amount", 0}, {"extentfee_amount", 0}}},
          {"total_rate", 38.42}}},
        {{{"type", "goods"}, {"targetId", goods_id}},
         {{"name", "可乐"}, {"sales_amount", 6850}, {"refund_count", 12}, {"total_amount", 4050}, {"total_rate", 45.25}}},
        {{{"type", "category"}, {"targetId", "none"}},
         {{"_id", "none"}, {"sales_amount", 1400}, {"sales_count", 14}, {"total_cost_amount", 700}}},
        {{{"type", "brand"}, {"targetId", "brand-cola"}}, {{"name", "可口"}, {"total_amount", 4050}}},
        {{{"type", "member"}, {"targetId", "creator"}},
         {{"orders", {{"orders_amount", 400}, {"orders_count", 1}, {"discount_amount", 0}, {"extentfee_amount", 0}}},
          {"total_rate", 4.52}}},
        {{{"type", "member"}, {"targetId", clerk_member}}, {{"total_amount", 4250}, {"total_count", 19}}},
    };
    for (const auto& c : cases) {
        const auto data = rows_of(stats, c.request);
        ASSERT_EQ(data.size(), 1u) << c.request.dump();
        expect_fields(data[0], c.expected);
    }
    EXPECT_FALSE(rows_of(stats, {{"type", "member"}, {"targetId", "creator"}})[0].contains("_id"));
    // An unknown target gives an empty array, not an error.
    EXPECT_EQ(rows_of(stats, {{"type", "store"}, {"targetId", "no-such-customer"}}), json::array());
}

TEST_F(SalesReportsTest, ListsATargetsRowsByEachGrouping) {
    struct Case {
        json request;
        std::vector<json> ids;
        std::vector<json> amounts;
        std::vector<json> rates;
    };
    // Rates are shares of the target's own total. By goods, 华联超市's rows add to its 5550 of goods
    // amounts; by date, to its 5450 of document totals, so 1 Mar's 1250 − 2800 = −1550 → −28.44.
    // Rows run by amount, not by date: 薯片's 2000 on 1 Mar comes before its 1500 on 28 Feb.
    const std::vector<Case> cases{
        {{{"type", "store"}, {"targetId", customer_id}, {"groupBy", "goods"}}, {goods_id, crisps_id}, {4050, 1500}, {72.97, 27.03}},
        {{{"type", "store"}, {"targetId", customer_id}, {"groupBy", "date"}},
         {"2026-02-28", "2026-03-01"},
         {7000, -1550},
         {128.44, -28.44}},
        {{{"type", "goods"}, {"targetId", goods_id}, {"groupBy", "store"}}, {customer_id}, {4050}, {100}},
        {{{"type", "category"}, {"targetId", "none"}, {"groupBy", "store"}}, {other_customer}, {1400}, {100}},
        {{{"type", "goods"}, {"targetId", crisps_id}, {"groupBy", "date"}}, {"2026-03-01", "2026-02-28"}, {2000, 1500}, {57.14, 42.86}},
        {{{"type", "member"}, {"targetId", clerk_member}, {"groupBy", "goods"}},
         {crisps_id, goods_id, sugar_id},
         {2000, 1250, 1000},
         {47.06, 29.41, 23.53}},
        {{{"type", "member"}, {"targetId", clerk_member}, {"groupBy", "store"}},
         {other_customer, customer_id},
         {3000, 1250},
         {70.59, 29.41}},
        {{{"type", "member"}, {"targetId", "creator"}, {"groupBy", "date"}}, {"2026-03-01"}, {400}, {100}},
    };
    for (const auto& c : cases) {
        const auto answer = report(owner, detail, with_period(c.request));
        EXPECT_EQ(column(answer["data"], "_id"), c.ids) << c.request.dump();
        EXPECT_EQ(column(answer["data"], "total_amount"), c.amounts) << c.request.dump();
        EXPECT_EQ(column(answer["data"], "total_rate"), c.rates) << c.request.dump();
        EXPECT_EQ(answer["total"], c.ids.size());
    }
    // The refund document sits apart, inside its date's row.
    const auto dates = rows_of(detail, {{"type", "store"}, {"targetId", customer_id}, {"groupBy", "date"}});
    expect_fields(dates[1], {{"date", "2026-03-01"},
                             {"refund", {{"orders_amount", 2800}, {"orders_count", 1}, {"discount_amount", 0}, {"extentfee_amount", 0}}}});
}

TEST_F(SalesReportsTest, CountsByLocalDayAcrossMidnight) {
    // The trend counts sales documents only: 1 Mar holds S2, S3 and S4, 3000 + 1250 + 400 = 4650,
    // and R1 is left out of both amount and count.
    const auto days = report(owner, by_date, with_period({{"dateType", "day"}}));
    EXPECT_EQ(days, json::parse(R"([{"date": "2026-02-28", "orders_total_amount": 7000, "orders_total_count": 1},
                                    {"date": "2026-03-01", "orders_total_amount": 4650, "orders_total_count": 3}])"));
    // A period that starts at 00:00 on 1 Mar must still take S2, saved at that very instant.
    const auto first_day =
        report(owner, detail, with_period({{"type", "store"}, {"targetId", other_customer}, {"groupBy", "goods"}}, mar1_start));
    EXPECT_EQ(column(first_day["data"], "total_amount"), (std::vector<json>{2000, 1400})) << "S2 at 00:00 counts on its day";
    // Ending at 28 Feb's last millisecond leaves a single day.
    EXPECT_EQ(report(owner, by_date, with_period({{"dateType", "day"}}, feb28_start, feb28_last_ms)).size(), 1u);
}

TEST_F(SalesReportsTest, RefusesUnknownKindsAndBadPeriods) {
    struct Case {
        const char* action;
        json request;
        const char* field;
    };
    // Each bad request must be refused with a message naming its field: a fractional or text day,
    // a null end, an end before the start, an unknown grouping, a detail without target, a trend
    // by month.
    const std::vector<Case> cases{
        {stats, {{"type", "supplier"}}, "[type]"},
        {stats, {{"type", "store"}, {"startDay", 1.5}}, "[startDay]"},
        {stats, {{"type", "store"}, {"startDay", "2026-02-28"}}, "[startDay]"},
        {stats, {{"type", "store"}, {"endDay", nullptr}}, "[endDay]"},
        {stats, {{"type", "store"}, {"endDay", feb28_start - 1}}, "[endDay]"},
        {detail, {{"type", "store"}, {"targetId", customer_id}, {"groupBy", "week"}}, "[groupBy]"},
        {detail, {{"type", "store"}, {"groupBy", "goods"}}, "[targetId]"},
        {by_date, {{"dateType", "month"}}, "[dateType]"},
        {by_date, {{"dateType", "day"}, {"startDay", mar1_last_ms}, {"endDay", mar1_start}}, "[endDay]"},
    };
    for (const auto& c : cases) {
        // with_period supplies the other fields, so each case breaks only the field it names.
        const auto answer = as_owner(c.action, with_period(c.request));
        EXPECT_FALSE(succeeded(answer)) << c.request.dump();
        EXPECT_NE(answer.value("message", "").find(c.field), std::string::npos) << answer.dump();
    }
}

TEST_F(SalesReportsTest, MembersSeeTheirOwnDocumentsAndCostOnlyWithPriceRights) {
    // Without a company-wide right the clerk sees only its own documents, with rates over its
    // 4250, and without price rights it gets no cost or profit fields.
    const auto own = report(clerk, stats, with_period({{"type", "store"}}))["data"];
    EXPECT_EQ(column(own, "_id"), (std::vector<json>{other_customer, customer_id})) << "S2 as salesman, S3 as creator";
    EXPECT_EQ(column(own, "total_amount"), (std::vector<json>{3000, 1250}));
    EXPECT_EQ(column(own, "total_rate"), (std::vector<json>{70.59, 29.41}));
    for (const auto& row : own) {
        for (const char* field : {"total_cost_amount", "total_profit_amount", "total_profit_rate"}) EXPECT_FALSE(row.contains(field));
    }
    // The clerk holds the customer report code but no code for goods or member reports.
    EXPECT_EQ(as(clerk, stats, with_period({{"type", "goods"}}))["code"], "PERMISSION_DENIED") << "without the kind's code";
    EXPECT_EQ(as(clerk, detail, with_period({{"type", "member"}, {"targetId", clerk_member}, {"groupBy", "goods"}}))["code"],
              "PERMISSION_DENIED");

    struct Holder {
        const char* name;
        json codes;
        bool cost;
        std::size_t customers;
    };
    // pricer has cost rights but sees no customer, having no documents and no sales-report-all;
    // bidder sees every customer but no cost.
    for (const auto& holder :
         std::vector<Holder>{{"pricer", {"sales-report", "sales-store-report", "cost-price"}, true, 0},
                             {"allprice", {"sales-report", "sales-store-report", "all-price", "sales-report-all"}, true, 2},
                             {"bidder", {"sales-report", "sales-store-report", "bid-price", "sales-report-all"}, false, 2},
                             {"noreport", {"sales-store-report", "sales-report-all"}, false, 0}}) {
        const auto user = make_user(holder.name);
        add_member(user, owner.company_id, "user", holder.codes);
        const auto answer = as(user, stats, with_period({{"type", "store"}}));
        // Without sales-report the call is refused, whatever else is held.
        if (std::find(holder.codes.begin(), holder.codes.end(), "sales-report") == holder.codes.end()) {
            EXPECT_FALSE(succeeded(answer)) << holder.name;
            continue;
        }
        ASSERT_TRUE(succeeded(answer)) << answer.dump();
        const auto& data = answer["data"]["data"];
        EXPECT_EQ(data.size(), holder.customers) << holder.name;
        // pricer's rows are empty, so for it only the count above is checked.
        for (const auto& row : data) EXPECT_EQ(row.contains("total_cost_amount"), holder.cost) << holder.name;
    }
}

TEST_F(SalesReportsTest, TrendAndHomeAreOpenToMembersForTheirOwnDocuments) {
    const auto plain = make_user("plain");
    add_member(plain, owner.company_id, "user");
    // A member with no documents gets an empty trend and zero month figures rather than a refusal.
    EXPECT_EQ(report(plain, by_date, with_period({{"dateType", "day"}})), json::array());
    EXPECT_EQ(report(plain, home, json::object())["monthData"], (json{{"orders_total_amount", 0}, {"orders_total_count", 0}}));
    // The clerk's trend holds S2 and S3 only: 3000 + 1250 on 1 Mar.
    EXPECT_EQ(report(clerk, by_date, with_period({{"dateType", "day"}})),
              json::parse(R"([{"date": "2026-03-01", "orders_total_amount": 4250, "orders_total_count": 2}])"));
}

TEST_F(SalesReportsTest, HomeFiguresFollowTheClockAcrossDayAndMonth) {
    struct Case {
        std::int64_t now;
        json day;
        json month;
        json receipts;
    };
    const auto sales = [](int fen, int count) { return json{{"orders_total_amount", fen}, {"orders_total_count", count}}; };
    // Day and month follow the clock in Shanghai time: at 28 Feb's last millisecond only S1
    // counts; at 31 Mar's last one the day is empty but March still holds 4650. Receipts count
    // only the approved 500, leaving out the pending 700 and the deleted 800, and still show on 31
    // Mar.
    const std::vector<Case> cases{
        {feb28_last_ms, sales(7000, 1), sales(7000, 1), {{"receipt_total_amount", 0}, {"receipt_orders_count", 0}}},
        {mar1_start, sales(4650, 3), sales(4650, 3), {{"receipt_total_amount", 500}, {"receipt_orders_count", 1}}},
        {mar31_last_ms, sales(0, 0), sales(4650, 3), {{"receipt_total_amount", 500}, {"receipt_orders_count", 1}}},
        {apr1_start, sales(0, 0), sales(0, 0), {{"receipt_total_amount", 0}, {"receipt_orders_count", 0}}},
    };
    for (const auto& c : cases) {
        // The fixture's clock, which the home figures read.
        now = c.now;
        const auto figures = report(owner, home, json::object());
        EXPECT_EQ(figures["dayData"], c.day) << c.now;
        EXPECT_EQ(figures["monthData"], c.month) << c.now;
        EXPECT_EQ(figures["receiptData"], c.receipts) << c.now;
    }
    now = mar1_start;
    EXPECT_EQ(report(owner, home, json::object())["paymentData"], (json{{"payment_total_amount", 300}, {"payment_orders_count", 1}}));
    // The clerk created no receipt, so it sees none.
    EXPECT_EQ(report(clerk, home, json::object())["receiptData"]["receipt_orders_count"], 0) << "receipts by their creator";
}

TEST_F(SalesReportsTest, SalesListSelectsARemovedCreatorsDocuments) {
    // Sorted, since only which totals come back is checked, not their order.
    const auto numbers = [&](const json& members) {
        const auto answer = as_owner("sales/orders/listOrders", {{"memberIds", members}, {"pageNo", 1}, {"pageSize", 20}});
        std::vector<json> totals;
        for (const auto& row : rows(answer)) totals.push_back(row["orders_total_money"]);
        std::sort(totals.begin(), totals.end());
        return totals;
    };
    // "creator" selects S4, whose creator is no longer a member, and combines with member ids.
    EXPECT_EQ(numbers({"creator"}), (std::vector<json>{400}));
    EXPECT_EQ(numbers({clerk_member}), (std::vector<json>{1250, 3000}));
    EXPECT_EQ(numbers({clerk_member, "creator"}), (std::vector<json>{400, 1250, 3000}));
}

}  // namespace
}  // namespace cloud::testing
