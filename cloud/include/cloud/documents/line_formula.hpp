#pragma once
// The line formulas as the client's line table evaluates them: arithmetic
// over a line's fields (+ - * / % and parentheses, a zero or empty divisor
// counting as 1), read as tokens and never run as code. Figures are exact
// decimals of nine places, so no sum goes through floating point.
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud::documents {

struct Exact {
    static constexpr __int128 scale = 1'000'000'000;
    __int128 units = 0;

    static Exact whole(long long value) { return {value * scale}; }
    // `places` (0-9) decimals, halves away from zero.
    Exact rounded(int places) const;
    friend bool operator==(const Exact&, const Exact&) = default;
};

// A field as the client's toNumber reads it: numbers, numeric text and
// true/false; anything else, missing or empty counts as 0.
Exact exact_of(const nlohmann::json& value);
// Nothing for text that is not a plain decimal number.
std::optional<Exact> parse_exact(std::string_view text);

Exact plus(Exact a, Exact b);
Exact minus(Exact a, Exact b);
Exact times(Exact a, Exact b);
// A zero divisor counts as 1.
Exact divided(Exact a, Exact b);
Exact remainder(Exact a, Exact b);

// The expression's value over the fields of `line`; refused with "Invalid
// expression" or "Insufficient operands" when it does not evaluate.
Result<Exact> evaluate(std::string_view expression, const nlohmann::json& line);
// The same over fields read through `field` (missing ones as 0).
Result<Exact> evaluate(std::string_view expression, const std::function<Exact(const std::string&)>& field);

}  // namespace cloud::documents
