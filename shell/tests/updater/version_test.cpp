/*
 * Checks parse_version and the ordering of its results against semantic-version precedence.
 * Numeric fields compare as numbers, and a pre-release ranks below its release. Dotted pre-release
 * identifiers compare one by one, build metadata is ignored, and a single leading v is accepted.
 * It also reads the parts of one full version and lists texts that must be refused.
 */
#include "shell/updater/version.hpp"

#include <gtest/gtest.h>

namespace shell::updater {
namespace {

TEST(Version, OrdersBySemanticPrecedence) {
    struct Case {
        const char* left;
        const char* right;
        std::strong_ordering order;
    };
    const Case cases[] = {
        {"2.0.49", "2.0.50", std::strong_ordering::less},
        {"2.0.49", "2.0.49", std::strong_ordering::equal},
        {"2.0.49", "v2.0.49", std::strong_ordering::equal},
        {"2.1.0", "2.0.99", std::strong_ordering::greater},
        {"10.0.0", "9.9.9", std::strong_ordering::greater},
        {"2.0.100", "2.0.99", std::strong_ordering::greater},
        {"1.0.0-alpha", "1.0.0", std::strong_ordering::less},
        {"1.0.0-alpha", "1.0.0-alpha.1", std::strong_ordering::less},
        {"1.0.0-alpha.1", "1.0.0-alpha.beta", std::strong_ordering::less},
        {"1.0.0-alpha.beta", "1.0.0-beta", std::strong_ordering::less},
        {"1.0.0-beta.2", "1.0.0-beta.11", std::strong_ordering::less},
        {"1.0.0-rc.1", "1.0.0", std::strong_ordering::less},
        {"2.0.50-rc.1", "2.0.49", std::strong_ordering::greater},
        {"1.0.0+build.1", "1.0.0+build.2", std::strong_ordering::equal},
        {"18446744073709551615.0.0", "1.0.0", std::strong_ordering::greater},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        auto left = parse_version(c.left);
        auto right = parse_version(c.right);
        ASSERT_TRUE(left && right);
        EXPECT_EQ(*left <=> *right, c.order);
        // Swapping the operands must reverse the result: 0 <=> less is greater, and equal stays
        // equal.
        EXPECT_EQ(*right <=> *left, 0 <=> (*left <=> *right));
    }
}

TEST(Version, ReadsTheParts) {
    auto version = parse_version("2.0.49-beta.3+sha.5114f85");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->major, 2u);
    EXPECT_EQ(version->minor, 0u);
    EXPECT_EQ(version->patch, 49u);
    EXPECT_EQ(version->pre_release, (std::vector<std::string>{"beta", "3"}));
    EXPECT_EQ(version->build, "sha.5114f85");
}

TEST(Version, RefusesWhatIsNotASemanticVersion) {
    // Refused texts include leading zeros, empty or malformed identifiers, stray whitespace or
    // signs, a doubled v, and 18446744073709551616. That number is one past the largest
    // std::uint64_t, which the ordering test accepts as a major number.
    for (const char* text : {"", "2.0", "2.0.49.1", "02.0.1", "2.00.1", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "1.0.0+", "1.0.0+a_b", "a.b.c",
                             " 1.0.0", "1.0.0 ", "-1.0.0", "1.-0.0", "18446744073709551616.0.0", "vv1.0.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_version(text));
    }
}

}  // namespace
}  // namespace shell::updater
