/*
 * Checks that read_bounded turns down JSON text that is too deep, holds too many values or is
 * malformed. It does so by returning no value, without running out of stack. Every case uses the
 * same limits, and only whether a value came back is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "cloud/json/bounded_reader.hpp"

namespace cloud::json {
namespace {

// Wraps `inner` in `depth` openers and `depth` closers; nested('[', ']', 2) gives "[[1]]", which
// is depth 2.
std::string nested(char open, char close, std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, open) + inner + std::string(depth, close);
}

// An array of `count` copies of `item`: count + 1 values for scalars.
std::string list_of(const std::string& item, std::size_t count) {
    std::string text = "[";
    // A comma goes before every item but the first, so list_of("0", 3) gives "[0,0,0]".
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + item;
    return text + "]";
}

TEST(BoundedReader, RefusesWhatBreaksALimitWithoutExhaustingTheStack) {
    // The cases sit on both sides of each limit: 64 against 65 levels, and 1,000 against 1,001
    // values.
    const ReadLimits limits{.max_depth = 64, .max_values = 1000};
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"64 levels of arrays", nested('[', ']', 64), true},
        {"65 levels of arrays", nested('[', ']', 65), false},
        {"60,000 levels of arrays", nested('[', ']', 60'000), false},
        {"deep objects", std::string(100'000, '{') + "}", false},
        {"1,000 values", list_of("0", 999), true},
        {"1,001 values", list_of("0", 1000), false},
        {"a body of empty objects", list_of("{}", 100'000), false},
        {"not JSON", "{oops", false},
        {"a plain object", R"({"a":[1,2,{"b":"c"}]})", true},
    };
    // The case name goes into the failure message so a failing row can be identified.
    for (const auto& entry : cases) EXPECT_EQ(read_bounded(entry.text, limits).has_value(), entry.accepted) << entry.name;
}

}  // namespace
}  // namespace cloud::json
