#pragma once
// The unit notation of the goods sheet: "瓶" for the base unit, "箱(=12瓶)"
// for a further unit of 12 瓶 (half- or full-width parentheses).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud::goods {

struct UnitNotation {
    std::string unit;
    std::int64_t scale = 1000;  // thousandths of `base`
    std::string base;           // empty for a bare unit name
};

// Nothing when the text names no unit, carries a notation that does not
// parse, or a scale that is not a number above 0.
std::optional<UnitNotation> parse_unit_notation(std::string_view text);

}  // namespace cloud::goods
