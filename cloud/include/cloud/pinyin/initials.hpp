#pragma once
// Pinyin initials of names, stored beside them for keyword search: "华为
// Mate60手机" gives "hwmate60sj". Each Han character gives the first letter
// of its common reading; Latin letters (full-width ones too) pass through
// lower-cased and digits unchanged, so a search lower-cases its keyword;
// everything else is left out.
#include <optional>
#include <string>
#include <string_view>

namespace cloud::pinyin {

std::string initials(std::string_view utf8);

// The initial of one Han character; nothing for characters without a
// Mandarin reading.
std::optional<char> han_initial(char32_t codepoint);

}  // namespace cloud::pinyin
