#pragma once
// Bounds every document a member saves applies to its free texts and its
// dates, so that no list, report or print meets a 2 MB remark or a
// document dated in the year 318,857.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud {

// Remarks, reasons and each text of a line, in characters.
inline constexpr std::size_t document_text_limit = 600;

// Refused, naming `label`, when `text` is longer than `limit` characters.
Outcome check_text(std::string_view text, std::string_view label, std::size_t limit = document_text_limit);

// A document date as sent: nothing when absent, null or empty text;
// otherwise whole milliseconds, as a number or whole-number text, from
// 2000-01-01 (local time) to ten years after `now_ms`, else refused naming
// `label`.
Result<std::optional<std::int64_t>> document_date(const nlohmann::json& sent, std::string_view label, std::int64_t now_ms);

}  // namespace cloud
