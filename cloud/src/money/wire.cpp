/*
 * Converts money figures between JSON and integer units with a fixed number of decimals.
 * read_scaled turns a JSON number or string into decimal text, and parse_decimal scales that text
 * exactly, without floating-point arithmetic, refusing non-numbers, excess decimals and more than
 * 15 digits. to_text and to_json go the other way, producing trimmed decimal text or a JSON
 * integer or double.
 */
#include "cloud/money/wire.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace cloud::money {
namespace {

using nlohmann::json;

// Fifteen digits stay below 2^53, so every accepted unit count is also exact as a double.
constexpr int max_wire_digits = 15;
// Beyond this an exponent can only mean a figure out of range or a
// fraction finer than any step.
constexpr int exponent_bound = 1000;

enum class Failure { not_a_number, too_many_decimals, out_of_range };

struct Parsed {
    std::int64_t units = 0;
    std::optional<Failure> failure{};
};

bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view digits_from(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && digit(text[at])) ++at;
    return text.substr(start, at - start);
}

// Decimal text (optional minus, digits, optional fraction, optional
// exponent) to whole steps of `decimals` decimals, exactly.
Parsed parse_decimal(std::string_view text, int decimals) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const auto whole = digits_from(text, at);
    if (whole.empty()) return {.failure = Failure::not_a_number};
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = digits_from(text, at);
        if (fraction.empty()) return {.failure = Failure::not_a_number};
    }
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const auto power = digits_from(text, at);
        if (power.empty()) return {.failure = Failure::not_a_number};
        // Clamping while accumulating keeps a long exponent from overflowing long.
        for (char c : power) exponent = std::min<long>(exponent * 10 + (c - '0'), exponent_bound);
        if (down) exponent = -exponent;
    }
    if (at != text.size()) return {.failure = Failure::not_a_number};

    std::string significant{whole};
    significant += fraction;
    const auto first = significant.find_first_not_of('0');
    // All-zero input, -0 included, is zero units.
    if (first == std::string::npos) return {};
    significant.erase(0, first);
    // shift is how many places the digits move to become units. "12.345" with 2 decimals: digits
    // 12345, shift 0 - 3 + 2 = -1, and the dropped 5 is not zero, so too_many_decimals; "12.340"
    // drops a 0 and gives 1234.
    const long shift = exponent - static_cast<long>(fraction.size()) + decimals;
    if (shift < 0) {
        const auto dropped = static_cast<std::size_t>(-shift);
        if (dropped > significant.size() || significant.find_first_not_of('0', significant.size() - dropped) != std::string::npos)
            return {.failure = Failure::too_many_decimals};
        significant.resize(significant.size() - dropped);
    } else {
        // Checked before appending, so a huge exponent never builds a long string; "1e3" with 2
        // decimals has shift 5, giving 100000.
        if (static_cast<long>(significant.size()) + shift > max_wire_digits) return {.failure = Failure::out_of_range};
        significant.append(static_cast<std::size_t>(shift), '0');
    }
    if (significant.size() > max_wire_digits) return {.failure = Failure::out_of_range};
    // At most 15 digits, so stoll cannot overflow.
    const std::int64_t magnitude = std::stoll(significant);
    return {.units = negative ? -magnitude : magnitude};
}

// The shortest text that reads back as the same double: the figure the
// client wrote.
std::string shortest_text(double value) {
    char buffer[64];
    // to_chars without a format writes the shortest round-trip text, so 0.1 comes out as "0.1",
    // not its full binary expansion.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, written.ptr};
}

std::optional<std::string> decimal_text(const json& value) {
    switch (value.type()) {
        // Integers become plain digits and take the same exact path as strings.
        case json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case json::value_t::number_float: {
            const double number = value.get<double>();
            // NaN and infinity have no decimal text, so they read as not a number.
            if (!std::isfinite(number)) return std::nullopt;
            return shortest_text(number);
        }
        case json::value_t::string: return value.get<std::string>();
        default: return std::nullopt;
    }
}

Refusal refusal(Failure failure, std::string_view label) {
    const std::string name{label};
    switch (failure) {
        case Failure::too_many_decimals: return {"INVALID_PARAM", name + "的小数位数过多"};
        case Failure::out_of_range: return {"INVALID_PARAM", name + "超出允许范围"};
        case Failure::not_a_number: break;
    }
    return {"INVALID_PARAM", name + "必须是数字"};
}

}  // namespace

Result<std::int64_t> read_scaled(const json& value, int decimals, std::string_view label) {
    const auto text = decimal_text(value);
    if (!text) return refusal(Failure::not_a_number, label);
    const auto parsed = parse_decimal(*text, decimals);
    if (parsed.failure) return refusal(*parsed.failure, label);
    return parsed.units;
}

std::string to_text(std::int64_t units, int decimals) {
    const bool negative = units < 0;
    // Through unsigned so that the most negative value has a magnitude.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // Pads so at least one whole digit remains: 5 units with 2 decimals becomes "005", then
    // "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    // Trailing fraction zeros are dropped, and the point with them: 1200 with 2 decimals is "12",
    // 1250 is "12.5".
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = negative ? "-" + whole : whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

json to_json(std::int64_t units, std::int64_t scale) {
    // Whole values go out as JSON integers: 1500 units at scale 100 is 15.
    if (units % scale == 0) return units / scale;
    // One correctly rounded division gives the double nearest the exact
    // value, the same double the decimal text reads as.
    return static_cast<double>(units) / static_cast<double>(scale);
}

}  // namespace cloud::money
