/*
 * Tests bill numbering: the rule format shared with the client, issuing per company and type,
 * numbers taken by hand, and concurrent issuing from separate connections. A number is the prefix,
 * then the date part the rule formats from local time, then a zero-padded sequence. local_ms and
 * local_tm convert between local calendar times and milliseconds, so the expected numbers hold in
 * any time zone.
 */
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/numbering/rule_format.hpp"
#include "masterdata_fixture.hpp"

namespace cloud::numbering {
namespace {

// Hour and minute default to 9:30, away from midnight, so the day cannot shift.
std::int64_t local_ms(int year, int month, int day, int hour = 9, int minute = 30) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // -1 lets mktime decide daylight saving, so the result is the local wall time asked for.
    parts.tm_isdst = -1;
    return std::int64_t{std::mktime(&parts)} * 1000;
}

std::tm local_tm(std::int64_t ms) {
    // Truncating division; the test times are whole seconds.
    const std::time_t seconds = ms / 1000;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

TEST(BillNoRuleFormat, AgreesWithTheClientsCaseTable) {
    // BILL_NO_RULE_CASES is a path given at build time to the case file the client also reads, so
    // both sides must format alike.
    std::ifstream file{BILL_NO_RULE_CASES};
    const auto shared = nlohmann::json::parse(file);
    const auto part = [&shared](const char* name) { return shared["now"][name].get<int>(); };
    // The round trip through local_ms yields a normalised local tm with weekday and daylight
    // fields filled in.
    const auto now = local_tm(local_ms(part("year"), part("month"), part("day"), part("hour"), part("minute")));
    ASSERT_FALSE(shared["cases"].empty());
    for (const auto& c : shared["cases"]) {
        const auto prefix = c["prefix"].get<std::string>(), rule = c["rule"].get<std::string>();
        const int digits = c["digits"].get<int>();
        EXPECT_EQ(describe(prefix, rule, digits), c["description"].get<std::string>()) << c.dump();
        // The date part is formatted from the shared now and then composed with the prefix,
        // sequence and digit count.
        EXPECT_EQ(compose(prefix, date_text(rule, now), c["sequence"].get<std::int64_t>(), digits), c["number"].get<std::string>())
            << c.dump();
    }
}

TEST(BillNoRuleFormat, AcceptsOnlyTheFixedTokenOrder) {
    // Tokens are accepted only in the fixed order and at most once each; seconds and lowercase
    // years are not tokens, and the empty rule means no date part.
    for (const char* good : {"", "YYYY", "YYYYmm", "MMDD", "YYYYMMDDHHmm", "HH"}) EXPECT_TRUE(checked_rule(good)) << good;
    for (const char* bad : {"mmYYYY", "DDMM", "YYYYYYYY", "ss", "YYYYss", "yyyy", "'; DROP TABLE x"})
        EXPECT_FALSE(checked_rule(bad)) << bad;
}

class BillNumbersTest : public testing::MasterDataDatabase {
protected:
    // Any error fails the test, but the number is still returned for comparison.
    std::string next(const char* company, const char* type, std::int64_t now) {
        auto issued = next_number(db, company, type, now);
        EXPECT_TRUE(issued.error.empty()) << issued.error;
        return issued.number;
    }
    void set_rule(const char* type, const char* prefix, const char* rule, int digits, int start) {
        // set_num is the digit count and init_seq_no the first sequence; only company c1 is
        // changed.
        db.run("UPDATE bill_no_rules SET prefix = ?, rule = ?, set_num = ?, init_seq_no = ? WHERE company_id = 'c1' AND bill_type = ?",
               prefix, rule, digits, start, type);
    }
};

TEST_F(BillNumbersTest, CountsUpPerTypeAndRestartsWithANewDate) {
    const auto day1 = local_ms(2026, 3, 12);
    // Default sales numbers are XS, the full date and three digits; a second issue on the same day
    // takes the next sequence.
    EXPECT_EQ(next("c1", "sales", day1), "XS20260312001");
    EXPECT_EQ(next("c1", "sales", day1), "XS20260312002");
    EXPECT_EQ(next("c1", "purchase", day1), "CG20260312001");
    // Another company counts on its own from 001.
    EXPECT_EQ(next("c2", "sales", day1), "XS20260312001");
    // A new day restarts the sequence at 001.
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 13)), "XS20260313001");
}

TEST_F(BillNumbersTest, FollowsTheEditedRule) {
    // ensure_rules creates the company's default rules, so set_rule has a row to update.
    ensure_rules(db, "c1", 0);
    set_rule("sales", "XS", "YYYYDD", 3, 5);
    // YYYYDD gives year then day of month, and the sequence starts at init_seq_no 5.
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 12)), "XS202612005");
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 12)), "XS202612006");
    set_rule("sales", "XS", "YYYYDD", 3, 50);
    // Raising the start to 50 moves the sequence up to it at once.
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 12)), "XS202612050");
}

TEST_F(BillNumbersTest, NeverRepeatsANumberWhenTheDatePartComesBack) {
    ensure_rules(db, "c1", 0);
    set_rule("sales", "XS", "DD", 2, 1);
    // With DD alone only the day of month enters the number, followed by two digits.
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 12)), "XS1201");
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 3, 13)), "XS1301");
    // The 12th of the next month yields the same date part: skip what was used.
    EXPECT_EQ(next("c1", "sales", local_ms(2026, 4, 12)), "XS1202");
}

TEST_F(BillNumbersTest, SkipsNumbersTakenByHand) {
    ensure_rules(db, "c1", 0);
    set_rule("stock", "KC", "", 3, 1);
    // take_number reserves a number entered by hand; a second take of the same number fails.
    EXPECT_TRUE(take_number(db, "c1", "stock", "KC001"));
    EXPECT_FALSE(take_number(db, "c1", "stock", "KC001"));
    // The issuer skips KC001, which was taken by hand, and goes on to KC002.
    EXPECT_EQ(next("c1", "stock", 0), "KC002");
    EXPECT_FALSE(take_number(db, "c1", "stock", "KC002"));
    // Reservations are per company, so c2 may take KC002.
    EXPECT_TRUE(take_number(db, "c2", "stock", "KC002"));
}

TEST_F(BillNumbersTest, AssignsANumberOnlyWhenTheDocumentHasNone) {
    ensure_rules(db, "c1", 0);
    set_rule("sales", "XS", "", 3, 1);
    // An empty number gets the next issued one; a given number is reserved and kept as it is.
    EXPECT_EQ(assign_number(db, "c1", "sales", "", 0).number, "XS001");
    EXPECT_EQ(assign_number(db, "c1", "sales", "MY-7", 0).number, "MY-7");
    const auto again = assign_number(db, "c1", "sales", "MY-7", 0);
    EXPECT_TRUE(again.number.empty());
    EXPECT_EQ(again.error, "单据编号已存在：MY-7");
    // A number the issuer handed out counts as taken too.
    EXPECT_EQ(assign_number(db, "c1", "sales", "XS001", 0).error, "单据编号已存在：XS001");
    EXPECT_EQ(assign_number(db, "c1", "sales", "", 0).number, "XS002");
}

TEST_F(BillNumbersTest, RefusesAnUnknownBillType) {
    // A type outside the known bill types gives an error and no number.
    const auto issued = next_number(db, "c1", "x' OR '1'='1", 0);
    EXPECT_TRUE(issued.number.empty());
    EXPECT_FALSE(issued.error.empty());
}

TEST_F(BillNumbersTest, ConcurrentSavesOnOneFileNeverShareANumber) {
    ensure_rules(db, "c1", 0);
    set_rule("sales", "XS", "", 3, 1);
    constexpr int threads = 8;
    constexpr int saves = 40;
    std::vector<std::vector<std::string>> issued(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each thread opens its own connection to the same database file.
            db::Connection own{path().string()};
            for (int i = 0; i < saves; ++i) {
                own.clear_error();
                // BEGIN IMMEDIATE takes the write lock at once, so no two threads can read the
                // same last sequence before either writes.
                own.execute("BEGIN IMMEDIATE");
                auto number = next_number(own, "c1", "sales", 0);
                own.execute("COMMIT");
                // A failed commit or a numbering error is rolled back and not recorded. There is
                // no retry, so the count check below needs every save to succeed.
                if (own.ok() && number.error.empty())
                    issued[t].push_back(number.number);
                else
                    own.execute("ROLLBACK");
            }
        });
    }
    for (auto& worker : workers) worker.join();
    std::set<std::string> distinct;
    std::size_t count = 0;
    for (const auto& numbers : issued) {
        count += numbers.size();
        distinct.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(count, std::size_t{threads * saves});
    EXPECT_EQ(distinct.size(), count);
    // 8 × 40 = 320 saves, starting at 1 with three digits, end at XS320 only if no number is
    // skipped or repeated.
    EXPECT_EQ(*distinct.rbegin(), "XS320");
}

}  // namespace
}  // namespace cloud::numbering
