#pragma once
// Money and quantities as whole numbers of their smallest step, so that no
// figure is ever summed in floating point. The wire holds fen with at most
// one decimal and base-unit quantities with at most three.
#include <compare>
#include <cstdint>
#include <string_view>

namespace cloud::money {

template <typename Kind>
struct Fixed {
    static constexpr int decimals = Kind::decimals;
    static constexpr std::int64_t scale = Kind::scale;
    static constexpr std::string_view noun = Kind::noun;

    std::int64_t units = 0;

    friend auto operator<=>(const Fixed&, const Fixed&) = default;
};

struct AmountKind {
    static constexpr int decimals = 1;
    static constexpr std::int64_t scale = 10;
    static constexpr std::string_view noun = "金额";
};
struct QuantityKind {
    static constexpr int decimals = 3;
    static constexpr std::int64_t scale = 1000;
    static constexpr std::string_view noun = "数量";
};
struct PercentKind {
    static constexpr int decimals = 4;
    static constexpr std::int64_t scale = 10000;
    static constexpr std::string_view noun = "比例";
};

// Tenths of a fen.
using Amount = Fixed<AmountKind>;
// Thousandths of a base unit.
using Quantity = Fixed<QuantityKind>;
// Ten-thousandths of a percent: discount and tax rates as the wire gives
// them in percent.
using Percent = Fixed<PercentKind>;

}  // namespace cloud::money
