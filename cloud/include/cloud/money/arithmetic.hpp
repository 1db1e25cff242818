#pragma once
// Sums and products of figures in 128-bit intermediates, rounded half away
// from zero; a result that leaves 64 bits is refused, never wrapped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/domain/result.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::money {

// numerator ÷ divisor rounded half away from zero; nothing when the
// quotient does not fit 64 bits or the divisor is zero.
std::optional<std::int64_t> rounded_quotient(__int128 numerator, __int128 divisor);

Refusal overflow(std::string_view noun);

template <typename Figure>
Result<Figure> plus(Figure a, Figure b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.units, b.units, &sum)) return overflow(Figure::noun);
    return Figure{sum};
}

template <typename Figure>
Result<Figure> minus(Figure a, Figure b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.units, b.units, &difference)) return overflow(Figure::noun);
    return Figure{difference};
}

// quantity × unit price.
Result<Amount> times(Quantity quantity, Amount unit_price);

// The given percent of an amount, e.g. a discount or a tax.
Result<Amount> percent_of(Amount amount, Percent percent);

// Whether a figure the client sent agrees with the one recomputed here:
// they may differ by one rounding step, no more.
template <typename Figure>
bool agrees(Figure sent, Figure computed) {
    const __int128 difference = static_cast<__int128>(sent.units) - computed.units;
    return difference >= -1 && difference <= 1;
}

Refusal disagreement(std::string_view label);

template <typename Figure>
Outcome check_agrees(Figure sent, Figure computed, std::string_view label) {
    if (agrees(sent, computed)) return done();
    return disagreement(label);
}

}  // namespace cloud::money
