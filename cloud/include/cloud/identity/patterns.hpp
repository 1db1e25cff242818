#pragma once
// The shared input patterns, checked again here because the client's checks
// are only hints.
#include <cstddef>
#include <string_view>

namespace cloud::identity {

bool is_mobile(std::string_view text);        // 1, a digit 3-9, nine digits
bool is_password(std::string_view text);      // >= 5 of letter/digit/".", a letter and a digit
bool is_identifier(std::string_view text);    // a letter, then letters, digits or "_"
bool is_captcha_text(std::string_view text);  // four letters or digits

// Length in characters of UTF-8 text.
std::size_t character_count(std::string_view text);
bool length_between(std::string_view text, std::size_t low, std::size_t high);

}  // namespace cloud::identity
