/*
 * Checks date rules made of the tokens YYYY, MM, DD, HH and mm, renders them from a broken-down
 * local time, describes rules and composes the final number. Each token is optional, may appear at
 * most once, and must come in the fixed order of tokens. checked_rule and date_text walk the rule
 * in the same way, so a rule that passes the check has all of its tokens rendered.
 */
#include "cloud/numbering/rule_format.hpp"

#include <array>
#include <cstdio>

namespace cloud::numbering {
namespace {

constexpr std::array<std::string_view, 5> tokens{"YYYY", "MM", "DD", "HH", "mm"};

int token_value(std::string_view token, const std::tm& local) {
    if (token == "YYYY") return local.tm_year + 1900;
    if (token == "MM") return local.tm_mon + 1;
    if (token == "DD") return local.tm_mday;
    if (token == "HH") return local.tm_hour;
    return local.tm_min;
}

}  // namespace

std::optional<std::string> checked_rule(std::string_view rule) {
    std::string_view rest = rule;
    // Tokens are matched once each, in the fixed order. "YYYYMMDD" passes. "DDMM" fails: MM is
    // looked for before DD is consumed, and the remaining "MM" does not match "mm". An empty rule
    // passes.
    for (const auto token : tokens) {
        if (rest.substr(0, token.size()) == token) rest.remove_prefix(token.size());
    }
    if (!rest.empty()) return std::nullopt;
    return std::string{rule};
}

std::string date_text(std::string_view rule, const std::tm& local) {
    std::string text;
    std::string_view rest = rule;
    for (const auto token : tokens) {
        if (rest.substr(0, token.size()) != token) continue;
        rest.remove_prefix(token.size());
        char digits[8];
        // YYYY is padded to 4 digits and every other token to 2; the 8-byte buffer holds either.
        std::snprintf(digits, sizeof digits, token == "YYYY" ? "%04d" : "%02d", token_value(token, local));
        text += digits;
    }
    return text;
}

std::string describe(std::string_view prefix, std::string_view rule, int digits) {
    std::string text = "{" + std::string{prefix} + "}";
    if (!rule.empty()) text += "{" + std::string{rule} + "}";
    // The number of # marks equals the digit count.
    return text + "{" + std::string(static_cast<std::size_t>(digits), '#') + "}";
}

std::string compose(std::string_view prefix, std::string_view date, std::int64_t sequence, int digits) {
    std::string number = std::to_string(sequence);
    // Pads on the left only. Sequence 7 with 3 digits gives "007", while 1234 with 3 digits stays
    // "1234" and is not cut.
    if (number.size() < static_cast<std::size_t>(digits)) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return std::string{prefix} + std::string{date} + number;
}

}  // namespace cloud::numbering
