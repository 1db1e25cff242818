/*
 * Validates free text and date fields of documents. check_text counts characters rather than
 * bytes. document_date treats null or "" as no date. Any other value must be a whole number of
 * milliseconds between local midnight on 2000-01-01 and ten years after now_ms.
 */
#include "cloud/domain/document_fields.hpp"

#include <cmath>
#include <ctime>
#include <string>

#include "cloud/identity/patterns.hpp"
#include "cloud/json/wire_values.hpp"

namespace cloud {
namespace {

// 3653 days is ten 365-day years plus three leap days.
constexpr std::int64_t ten_years_ms = std::int64_t{3653} * 24 * 3600 * 1000;

std::int64_t start_of_2000() {
    std::tm parts{};
    parts.tm_year = 100;
    parts.tm_mday = 1;
    // tm_isdst = -1 lets mktime decide daylight saving. The start is recomputed in local time on
    // every call.
    parts.tm_isdst = -1;
    return std::int64_t{std::mktime(&parts)} * 1000;
}

Refusal wrong_date(std::string_view label) { return {"INVALID_PARAM", std::string{label} + "须是2000-01-01至十年后之间的日期（毫秒数）"}; }

// A whole number of milliseconds: integers, whole doubles and whole-number text.
std::optional<std::int64_t> whole_ms(const nlohmann::json& sent) {
    if (sent.is_number_float()) {
        const double value = sent.get<double>();
        // NaN, infinities and fractions such as 1.5 are refused, while 2.0 passes.
        if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
    }
    // Booleans, objects and arrays are refused; strings are left for integer_value to parse.
    if (!sent.is_number() && !sent.is_string()) return std::nullopt;
    return integer_value(sent);
}

}  // namespace

Outcome check_text(std::string_view text, std::string_view label, std::size_t limit) {
    if (identity::character_count(text) <= limit) return done();
    return Refusal{"INVALID_PARAM", std::string{label} + "不能超过" + std::to_string(limit) + "个字符"};
}

Result<std::optional<std::int64_t>> document_date(const nlohmann::json& sent, std::string_view label, std::int64_t now_ms) {
    if (sent.is_null() || (sent.is_string() && sent.get_ref<const std::string&>().empty())) return std::optional<std::int64_t>{};
    const auto ms = whole_ms(sent);
    if (!ms || *ms < start_of_2000() || *ms > now_ms + ten_years_ms) return wrong_date(label);
    return std::optional<std::int64_t>{*ms};
}

}  // namespace cloud
