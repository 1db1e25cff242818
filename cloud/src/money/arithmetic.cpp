/*
 * Fixed-point money arithmetic on integer units. Products are formed in 128-bit integers so they
 * cannot overflow, divided back to the result's scale with rounding half away from zero, and a
 * result outside int64 becomes an overflow refusal.
 */
#include "cloud/money/arithmetic.hpp"

#include <limits>

namespace cloud::money {

std::optional<std::int64_t> rounded_quotient(__int128 numerator, __int128 divisor) {
    if (divisor == 0) return std::nullopt;
    __int128 quotient = numerator / divisor;
    const __int128 remainder = numerator % divisor;
    const __int128 twice_remainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    const __int128 magnitude = divisor < 0 ? -divisor : divisor;
    // C++ division truncates toward zero, so this rounds half away from zero: 7/2 is 3 remainder
    // 1, twice 1 reaches 2, giving 4; -7/2 gives -4 the same way.
    if (twice_remainder >= magnitude) quotient += (numerator < 0) == (divisor < 0) ? 1 : -1;
    if (quotient > std::numeric_limits<std::int64_t>::max() || quotient < std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return static_cast<std::int64_t>(quotient);
}

Refusal overflow(std::string_view noun) { return {"INVALID_PARAM", std::string{noun} + "超出可计算范围"}; }

Refusal disagreement(std::string_view label) { return {"INVALID_PARAM", std::string{label} + "与计算结果不一致，请核对后重新提交"}; }

Result<Amount> times(Quantity quantity, Amount unit_price) {
    const auto units = rounded_quotient(static_cast<__int128>(quantity.units) * unit_price.units, Quantity::scale);
    if (!units) return overflow(Amount::noun);
    return Amount{*units};
}

Result<Amount> percent_of(Amount amount, Percent percent) {
    // Dividing by 100 times Percent::scale turns the percent units into a fraction of the amount.
    const auto units = rounded_quotient(static_cast<__int128>(amount.units) * percent.units, __int128{100} * Percent::scale);
    if (!units) return overflow(Amount::noun);
    return Amount{*units};
}

}  // namespace cloud::money
