#pragma once
// Reading figures from and writing them to the wire. A JSON number (or a
// numeric string) is read through its shortest decimal text, never through
// arithmetic on the double, so 0.1 + 0.2 style errors cannot creep in.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::money {

// The largest magnitude, in steps, read from the wire: fifteen digits is
// what a JSON double carries exactly, so anything longer is already
// altered by the client's number type.
inline constexpr std::int64_t max_wire_units = 999'999'999'999'999;

// `value` as a whole number of steps of `decimals` decimals; refused (with
// `label` naming the field) for non-numbers, NaN and infinities, more
// decimals than allowed and values beyond max_wire_units.
Result<std::int64_t> read_scaled(const nlohmann::json& value, int decimals, std::string_view label);

template <typename Figure>
Result<Figure> read(const nlohmann::json& value, std::string_view label) {
    auto units = read_scaled(value, Figure::decimals, label);
    if (!units) return units.refusal();
    return Figure{*units};
}

// Plain decimal text without exponent, e.g. "-12.5" or "3".
std::string to_text(std::int64_t units, int decimals);

// A JSON integer when whole, else the double nearest the exact value.
nlohmann::json to_json(std::int64_t units, std::int64_t scale);

template <typename Figure>
std::string to_text(Figure figure) {
    return to_text(figure.units, Figure::decimals);
}

template <typename Figure>
nlohmann::json to_json(Figure figure) {
    return to_json(figure.units, Figure::scale);
}

}  // namespace cloud::money
