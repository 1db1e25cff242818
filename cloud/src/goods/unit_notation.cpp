/*
 * Parses a unit name that may carry its conversion to a base unit. The conversion is written as a
 * name, then "(=" or the full-width "（=", a leading decimal ratio, a base unit name and a closing
 * bracket of either width. For example "box(=12 bottle)" gives unit "box", ratio "12" read with
 * three decimals, and base "bottle".
 */
#include "cloud/goods/unit_notation.hpp"

#include <nlohmann/json.hpp>

#include "cloud/money/wire.hpp"
#include "cloud/text.hpp"

namespace cloud::goods {
namespace {

struct Opening {
    std::size_t at = std::string_view::npos;
    std::size_t length = 0;
};

Opening find_opening(std::string_view text) {
    // The ASCII opening is tried first, so it wins when both forms appear in the text.
    for (std::string_view mark : {"(=", "（="}) {
        if (const auto at = text.find(mark); at != std::string_view::npos) return {at, mark.size()};
    }
    return {};
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The leading decimal number of `text` and what follows it.
std::pair<std::string_view, std::string_view> split_number(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
    return {text.substr(0, end), text.substr(end)};
}

}  // namespace

std::optional<UnitNotation> parse_unit_notation(std::string_view raw) {
    const std::string text = trimmed(raw);
    if (text.empty()) return std::nullopt;
    const auto opening = find_opening(text);
    // Without an opening the whole trimmed text is the unit, with scale 1000 and no base.
    if (opening.at == std::string_view::npos) return UnitNotation{text, 1000, {}};
    std::string_view inner{text};
    inner.remove_prefix(opening.at + opening.length);
    if (ends_with(inner, ")"))
        inner.remove_suffix(1);
    else if (ends_with(inner, "）"))
        inner.remove_suffix(std::string_view{"）"}.size());
    else
        return std::nullopt;
    // The number must follow the opening directly: "box(= 12 bottle)" leaves it empty and is
    // rejected.
    const auto [number, base] = split_number(inner);
    const std::string unit = trimmed(std::string_view{text}.substr(0, opening.at));
    const std::string base_name = trimmed(base);
    if (unit.empty() || number.empty() || base_name.empty()) return std::nullopt;
    auto scale = money::read_scaled(nlohmann::json(std::string{number}), 3, "换算比例");
    // A ratio that fails to read, or is zero or negative, rejects the whole notation.
    if (!scale || *scale <= 0) return std::nullopt;
    return UnitNotation{unit, *scale, base_name};
}

}  // namespace cloud::goods
