#pragma once
// The text forms of a bill-number rule: the date part made of the tokens
// YYYY, MM, DD, HH and mm in that fixed order, the rule's description and
// the numbers it produces.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace cloud::numbering {

// The date part when `rule` is a run of distinct tokens in the fixed order
// (empty is allowed), else nothing.
std::optional<std::string> checked_rule(std::string_view rule);

// `rule` applied to a local time, e.g. "YYYYDD" on 12 March 2026 -> "202612".
std::string date_text(std::string_view rule, const std::tm& local);

// "{XS}{YYYYMMDD}{###}"; without a date part "{XS}{###}".
std::string describe(std::string_view prefix, std::string_view rule, int digits);

// prefix + date text + sequence left-padded with zeros to `digits`.
std::string compose(std::string_view prefix, std::string_view date, std::int64_t sequence, int digits);

}  // namespace cloud::numbering
