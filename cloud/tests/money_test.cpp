/*
 * Checks how the money types are read from and written to the wire, and their integer arithmetic.
 * Figures are held as scaled int64 units. Judging by the expected values, Amount has one decimal,
 * Quantity three and Percent four, so 0.7 is 7, 1.234 is 1234 and 85.5 is 855000. Reading must be
 * exact, or else refused with INVALID_PARAM and a message that starts with the given label.
 * Products and percentages round half away from zero, and a result that leaves int64 is refused
 * rather than wrapped.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::money {
namespace {

using nlohmann::json;

TEST(MoneyWire, ReadsFiguresExactlyFromNumbersAndNumericText) {
    struct Case {
        json wire;
        int decimals;
        std::int64_t units;
    };
    // Doubles are read by their shortest decimal form, not their binary value: 0.1 gives 1, and
    // 2.675 at three decimals gives exactly 2675. Exponents are applied before scaling, so 1e3 at
    // three decimals is 1000000. Numeric text may carry leading zeros and an exponent in either
    // case.
    const std::vector<Case> cases{
        {json(1234), 1, 12340},
        {json(12.3), 1, 123},
        {json(-12.3), 1, -123},
        {json(0.1), 1, 1},
        {json(0.3), 1, 3},
        {json(-0.0), 1, 0},
        {json(1.50), 1, 15},
        {json(2.675), 3, 2675},
        {json(0.001), 3, 1},
        {json(1e3), 3, 1000000},
        {json(5e-3), 3, 5},
        {json(99999999999999.9), 1, 999999999999999},
        {json(std::uint64_t{7}), 3, 7000},
        {json("12.30"), 1, 123},
        {json("-0.5"), 1, -5},
        {json("007"), 3, 7000},
        {json("1.5e2"), 1, 1500},
        {json("25E-1"), 1, 25},
    };
    for (const auto& c : cases) {
        // The third argument serves only as the label at the start of a refusal message.
        const auto units = read_scaled(c.wire, c.decimals, "单价");
        ASSERT_TRUE(units) << c.wire.dump() << ": " << units.refusal().message;
        EXPECT_EQ(*units, c.units) << c.wire.dump();
    }
    EXPECT_EQ(read<Amount>(json(0.7), "金额")->units, 7);
    EXPECT_EQ(read<Quantity>(json(1.234), "数量")->units, 1234);
    EXPECT_EQ(read<Percent>(json(85.5), "折扣率")->units, 855000);
}

TEST(MoneyWire, RefusesWhatIsNoFigureOrNotExact) {
    struct Case {
        json wire;
        int decimals;
        std::string message;
    };
    const std::string not_a_number = "单价必须是数字";
    const std::string too_fine = "单价的小数位数过多";
    const std::string too_large = "单价超出允许范围";
    // Text must be a plain decimal: an optional leading minus, digits, an optional fraction with
    // digits on both sides of the point, and an optional exponent with digits. Spaces, a plus
    // sign, hex and commas are refused. 0.1 + 0.2 is 0.30000000000000004 as a double, so it is too
    // fine, not rounded to 3. Huge exponents are judged without being evaluated: 1e-9999999999 is
    // too fine and 1e9999999999 too large, not malformed.
    const std::vector<Case> cases{
        {json(), 1, not_a_number},
        {json(true), 1, not_a_number},
        {json::object(), 1, not_a_number},
        {json::array({1}), 1, not_a_number},
        {json(std::numeric_limits<double>::quiet_NaN()), 1, not_a_number},
        {json(std::numeric_limits<double>::infinity()), 1, not_a_number},
        {json(-std::numeric_limits<double>::infinity()), 1, not_a_number},
        {json(""), 1, not_a_number},
        {json(" 1"), 1, not_a_number},
        {json("1 "), 1, not_a_number},
        {json("+1"), 1, not_a_number},
        {json("1."), 1, not_a_number},
        {json(".5"), 1, not_a_number},
        {json("-"), 1, not_a_number},
        {json("1e"), 1, not_a_number},
        {json("0x10"), 1, not_a_number},
        {json("1,5"), 1, not_a_number},
        {json("1; DROP TABLE goods"), 1, not_a_number},
        {json(12.35), 1, too_fine},
        {json(0.1 + 0.2), 1, too_fine},
        {json(0.0001), 3, too_fine},
        {json("1e-9999999999"), 3, too_fine},
        {json(1e15), 1, too_large},
        {json(std::int64_t{1'000'000'000'000'000}), 0, too_large},
        {json(std::numeric_limits<std::int64_t>::min()), 1, too_large},
        {json(std::numeric_limits<std::uint64_t>::max()), 0, too_large},
        {json("1e9999999999"), 1, too_large},
        {json("123456789012345678901234567890"), 0, too_large},
    };
    for (const auto& c : cases) {
        const auto units = read_scaled(c.wire, c.decimals, "单价");
        ASSERT_FALSE(units) << c.wire.dump();
        EXPECT_EQ(units.refusal().code, "INVALID_PARAM");
        EXPECT_EQ(units.refusal().message, c.message) << c.wire.dump();
    }
    // A zero mantissa stays zero under any exponent, so the too-large check must not fire on it.
    EXPECT_TRUE(read_scaled(json("0e9999999999"), 1, "单价")) << "zero stays zero whatever its exponent";
}

TEST(MoneyWire, WritesFiguresBackAsTheSameNumbers) {
    // to_json writes a JSON number with trailing zeros dropped, so 1000 Amount units become 100,
    // not 100.0.
    EXPECT_EQ(to_json(Amount{123}).dump(), "12.3");
    EXPECT_EQ(to_json(Amount{-5}).dump(), "-0.5");
    EXPECT_EQ(to_json(Amount{1000}).dump(), "100");
    EXPECT_EQ(to_json(Quantity{1001}).dump(), "1.001");
    EXPECT_EQ(to_text(Amount{-5}), "-0.5");
    EXPECT_EQ(to_text(Quantity{1200}), "1.2");
    EXPECT_EQ(to_text(Quantity{-7}), "-0.007");
    EXPECT_EQ(to_text(Amount{0}), "0");
    // The most negative int64 still prints all its digits; negating that value would overflow.
    EXPECT_EQ(to_text(Amount{std::numeric_limits<std::int64_t>::min()}), "-922337203685477580.8");
    // Round trip: every value written by to_json reads back to the same units, up to and including
    // max_wire_units.
    for (std::int64_t units : {std::int64_t{1}, std::int64_t{3}, std::int64_t{-999}, std::int64_t{123456789}, max_wire_units}) {
        EXPECT_EQ(read<Amount>(to_json(Amount{units}), "金额")->units, units) << units;
        EXPECT_EQ(read<Quantity>(to_json(Quantity{units}), "数量")->units, units) << units;
    }
}

TEST(MoneyArithmetic, RoundsHalfAwayFromZero) {
    struct Case {
        __int128 numerator, divisor;
        std::int64_t quotient;
    };
    // With divisor 10, 15 gives 2 and −15 gives −2, since halves move away from zero. A negative
    // divisor flips the sign, so 16 / −10 is −2 and −15 / −10 is 2.
    const std::vector<Case> cases{
        {15, 10, 2},   {25, 10, 3},   {-15, 10, -2}, {-25, 10, -3}, {14, 10, 1}, {-14, 10, -1},
        {16, -10, -2}, {-15, -10, 2}, {1, 3, 0},     {2, 3, 1},     {-2, 3, -1}, {0, 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rounded_quotient(c.numerator, c.divisor), c.quotient)
            << static_cast<long long>(c.numerator) << "/" << static_cast<long long>(c.divisor);
    }
    // Division by zero gives an empty result, not a quotient.
    EXPECT_FALSE(rounded_quotient(1, 0));
}

TEST(MoneyArithmetic, MultipliesInWideIntermediates) {
    struct Case {
        std::int64_t quantity, price, amount;
    };
    // times divides the product of the two unit counts by 1000, the Quantity scale: 3000 × 123 =
    // 369000 becomes 369. In the last case 999999999999999 × 999999 = 999998999999999000001
    // exceeds int64, but the quotient rounds to 999998999999999000, which fits. So only the
    // intermediate value needs the extra width.
    const std::vector<Case> cases{
        {3000, 123, 369},                                         // 3 × 12.3 fen
        {1500, 1, 2},                                             // 1.5 × 0.1 fen: 0.15 rounds up
        {-1500, 1, -2},                                           // a returned line rounds the same way down
        {333, 10, 3},                                             // 0.333 × 1 fen = 0.333 fen
        {1, 500, 1},                                              // 0.001 × 50 fen = 0.05 fen: half rounds up
        {999'999'999'999'999, 999'999, 999'998'999'999'999'000},  // overflows 64 bits midway
    };
    for (const auto& c : cases) {
        const auto amount = times(Quantity{c.quantity}, Amount{c.price});
        ASSERT_TRUE(amount) << c.quantity << " × " << c.price;
        EXPECT_EQ(amount->units, c.amount) << c.quantity << " × " << c.price;
    }
    // percent_of divides by 1000000, which is 100 at four decimals: 1000 × 855000 / 1000000 = 855,
    // and 15 × 500000 / 1000000 = 7.5 rounds to 8, or to −8 for −15.
    EXPECT_EQ(percent_of(Amount{1000}, Percent{855000})->units, 855);  // 85.5 % of 100 fen
    EXPECT_EQ(percent_of(Amount{15}, Percent{500000})->units, 8);      // half of 1.5 fen
    EXPECT_EQ(percent_of(Amount{-15}, Percent{500000})->units, -8);
    EXPECT_EQ(percent_of(Amount{999}, Percent{130000})->units, 130);  // 13 % tax of 99.9 fen = 12.987
}

TEST(MoneyArithmetic, RefusesResultsBeyondSixtyFourBits) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    const auto product = times(Quantity{largest}, Amount{largest});
    ASSERT_FALSE(product);
    // The refusal message begins with the kind of figure, as the Quantity message below shows.
    EXPECT_EQ(product.refusal().message, "金额超出可计算范围");
    EXPECT_FALSE(times(Quantity{smallest}, Amount{2000}));
    EXPECT_FALSE(percent_of(Amount{largest}, Percent{2'000'000}));
    // Percent 1000000 is 100, so the largest amount comes back unchanged, while 200 overflows.
    EXPECT_TRUE(percent_of(Amount{largest}, Percent{1'000'000})) << "100 % of the largest amount is itself";

    EXPECT_EQ(plus(Amount{largest - 1}, Amount{1})->units, largest);
    EXPECT_EQ(plus(Amount{largest}, Amount{1}).refusal().message, "金额超出可计算范围");
    EXPECT_EQ(minus(Quantity{smallest}, Quantity{1}).refusal().message, "数量超出可计算范围");
    EXPECT_EQ(minus(Quantity{5}, Quantity{7})->units, -2);
}

TEST(MoneyArithmetic, AcceptsSentFiguresWithinOneRoundingStep) {
    // agrees accepts a difference of at most one unit either way: 101 and 99 pass against 100, 102
    // does not.
    EXPECT_TRUE(agrees(Amount{100}, Amount{100}));
    EXPECT_TRUE(agrees(Amount{101}, Amount{100}));
    EXPECT_TRUE(agrees(Amount{99}, Amount{100}));
    EXPECT_FALSE(agrees(Amount{102}, Amount{100}));
    EXPECT_FALSE(agrees(Quantity{-2}, Quantity{0}));
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    // max minus min does not fit int64, and a wrapped difference could look small; the expected
    // answer is false.
    EXPECT_FALSE(agrees(Amount{largest}, Amount{smallest})) << "the difference must not wrap round";

    EXPECT_TRUE(check_agrees(Amount{369}, Amount{370}, "金额"));
    // check_agrees turns a failed agrees into a refusal whose message is the label followed by
    // fixed text asking to check and resubmit.
    const auto refused = check_agrees(Amount{360}, Amount{369}, "第1行金额");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.refusal().message, "第1行金额与计算结果不一致，请核对后重新提交");
}

}  // namespace
}  // namespace cloud::money
