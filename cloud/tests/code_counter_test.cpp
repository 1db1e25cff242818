/*
 * Tests next_number, which hands out numbers counted separately for each company and kind through
 * a Scope of a connection and company id. It also checks the refusal for an unknown company and
 * the absence of duplicates when two connections draw from one database file at once.
 */
#include <algorithm>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/codes/code_counter.hpp"
#include "masterdata_fixture.hpp"

namespace cloud::codes {
namespace {

using CodeCounter = testing::MasterDataDatabase;

TEST_F(CodeCounter, CountsPerCompanyAndKindFromOne) {
    const Scope c1{db, "c1"};
    const Scope c2{db, "c2"};
    // Each company and kind pair starts at 1 independently: c1 goods reaches 3 while c1 store and
    // c2 goods each give 1.
    EXPECT_EQ(*next_number(c1, "goods"), 1);
    EXPECT_EQ(*next_number(c1, "goods"), 2);
    EXPECT_EQ(*next_number(c1, "store"), 1);
    EXPECT_EQ(*next_number(c2, "goods"), 1);
    EXPECT_EQ(*next_number(c1, "goods"), 3);
}

TEST_F(CodeCounter, RefusesWhenTheCounterCannotBeWritten) {
    const Scope unknown{db, "no-such-company"};
    const auto number = next_number(unknown, "goods");
    ASSERT_FALSE(number);
    // An unknown company gives a refusal with code "SYSTEM_ERROR" instead of a number.
    EXPECT_EQ(number.refusal().code, "SYSTEM_ERROR");
}

// Two connections on one file, one drawing in writing transactions as the
// actions do and one statement by statement: every number comes out
// exactly once.
TEST_F(CodeCounter, NeverHandsOutANumberTwiceAcrossConnections) {
    constexpr int per_connection = 200;
    std::vector<std::int64_t> drawn[2];
    auto draw = [&](int which) {
        db::Connection connection{path().string()};
        const Scope scope{connection, "c1"};
        for (int i = 0; i < per_connection; ++i) {
            const bool in_transaction = which == 0;
            // Connection 0 wraps each draw in BEGIN IMMEDIATE and COMMIT, while connection 1 draws
            // with no explicit transaction.
            if (in_transaction) connection.execute("BEGIN IMMEDIATE");
            const auto number = next_number(scope, "goods");
            if (in_transaction) connection.execute("COMMIT");
            // A failed ASSERT returns from draw only, leaving that thread's list short so the size
            // check below fails.
            ASSERT_TRUE(number) << number.refusal().message;
            drawn[which].push_back(*number);
        }
    };
    std::thread first{draw, 0};
    std::thread second{draw, 1};
    first.join();
    second.join();

    std::vector<std::int64_t> all = drawn[0];
    all.insert(all.end(), drawn[1].begin(), drawn[1].end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), std::size_t{2 * per_connection});
    // The 400 sorted numbers must be exactly 1 to 400 with no gap or repeat, and each connection's
    // own draws must rise.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], static_cast<std::int64_t>(i + 1));
    for (const auto& numbers : drawn) EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

}  // namespace
}  // namespace cloud::codes
