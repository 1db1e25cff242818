// The cloud's line formulas against the client's own case table, plus the
// exact arithmetic the amounts rely on.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/documents/line_formula.hpp"
#include "cloud/documents/line_totals.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Reads the client's case table from the FORMULA_CASES path. If the file is missing or malformed,
// json::parse throws and the test fails.
json client_cases() {
    std::ifstream file{FORMULA_CASES};
    return json::parse(file);
}

// Each "values" entry is [formula, line fields, expected]. The expected figure is read through
// exact_of and compared in units, so 0.1 and "0.10" agree. Each "failures" entry is [formula,
// message] and is evaluated against an empty line.
TEST(LineFormula, AgreesWithTheClientsCaseTable) {
    const auto cases = client_cases();
    // Stops an empty table from passing without checking anything.
    ASSERT_FALSE(cases["values"].empty());
    for (const auto& entry : cases["values"]) {
        const auto value = evaluate(entry[0].get<std::string>(), entry[1]);
        ASSERT_TRUE(value.ok()) << entry.dump();
        EXPECT_EQ(value->units, exact_of(entry[2]).units) << entry.dump();
    }
    for (const auto& entry : cases["failures"]) {
        const auto value = evaluate(entry[0].get<std::string>(), json::object());
        ASSERT_FALSE(value.ok()) << entry.dump();
        EXPECT_EQ(value.refusal().message, entry[1]) << entry.dump();
    }
}

// Shows how exact_of reads a figure: a double by its shortest decimal (1e-5 reads as 0.00001),
// true as 1, and non-numeric text or null as 0.
TEST(LineFormula, ReadsFiguresExactly) {
    struct Case {
        json value;
        const char* expected;
    };
    for (const auto& c : {Case{0.1, "0.1"}, Case{"12.5", "12.5"}, Case{1e-5, "0.00001"}, Case{true, "1"}, Case{"abc", "0"},
                          Case{nullptr, "0"}, Case{-3, "-3"}}) {
        EXPECT_EQ(exact_of(c.value).units, parse_exact(c.expected)->units) << c.value.dump();
    }
    // 1/3 × 3 stays within the last place and rounds back to 1.
    const Exact third = divided(Exact::whole(1), Exact::whole(3));
    // One third is not exact, but three thirds land within the last place, so rounding to three
    // places gives exactly 1.
    EXPECT_EQ(times(third, Exact::whole(3)).rounded(3), Exact::whole(1));
    // Rounding breaks ties away from zero on both signs: 1.0005 becomes 1.001 and -1.0005 becomes
    // -1.001.
    EXPECT_EQ(parse_exact("1.0005")->rounded(3), *parse_exact("1.001"));
    EXPECT_EQ(parse_exact("-1.0005")->rounded(3), *parse_exact("-1.001"));
}

// Units are tenths of the price's unit. For example, 3 × 33.5 = 100.5 gives 1005, and the
// expression 2 × 250 × 90 / 100 = 450 gives 4500. With no amount column the total falls back to
// quantity × price.
TEST(LineTotals, FollowTheLayoutsAmountColumn) {
    struct Case {
        const char* name;
        json column;
        json line;
        std::int64_t tenths_of_fen;
    };
    const json plain{{"goods_cnt", 3}, {"goods_price", 33.5}};
    const std::vector<Case> cases{
        {"no layout", nullptr, plain, 1005},
        {"quantity × price", {{"name", "total_money"}, {"valueFunc", "comTotalMoneyFunc"}}, plain, 1005},
        {"by the yard", {{"name", "total_money"}, {"valueFunc", "bhTotalMoneyFunc"}}, {{"goods_cnt", 91.44}, {"goods_price", 300}}, 300000},
        {"expression reads money in yuan",
         {{"name", "total_money"}, {"valueFunc", "comTotalMoneyFunc"}, {"valueArgs", "{goods_cnt}*{goods_price}*{goods_rate}/100"}},
         {{"goods_cnt", 2}, {"goods_price", 250}, {"goods_rate", 90}},
         4500},
    };
    for (const auto& c : cases) {
        // A null column becomes an empty tableColumns list, which tests the fallback when the
        // layout names no amount column.
        const json layout{{"tableColumns", c.column.is_null() ? json::array() : json::array({c.column})}};
        const auto total = line_total(total_rule_of(layout), c.line);
        ASSERT_TRUE(total.ok()) << c.name;
        EXPECT_EQ(total->units, c.tenths_of_fen) << c.name;
    }
}

}  // namespace
}  // namespace cloud::documents
