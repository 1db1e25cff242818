/*
 * Plain ASCII checks for sign-up and login text (mobile number, password, identifier, captcha),
 * plus a length measured in UTF-8 characters rather than bytes.
 */
#include "cloud/identity/patterns.hpp"

#include <algorithm>
#include <cctype>

namespace cloud::identity {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool is_mobile(std::string_view text) {
    // Exactly 11 digits, starting with 1 and with a second digit of 3 to 9. For example,
    // "13800000000" passes and "12800000000" fails.
    return text.size() == 11 && text[0] == '1' && text[1] >= '3' && text[1] <= '9' && std::all_of(text.begin(), text.end(), digit);
}

bool is_password(std::string_view text) {
    // At least five characters, each a letter, a digit or '.', with at least one letter and one
    // digit. For example, "abc12" passes but "abcde" and "12345" fail.
    return text.size() >= 5 && std::all_of(text.begin(), text.end(), [](char c) { return letter(c) || digit(c) || c == '.'; }) &&
           std::any_of(text.begin(), text.end(), letter) && std::any_of(text.begin(), text.end(), digit);
}

bool is_identifier(std::string_view text) {
    return text.size() >= 2 && letter(text[0]) &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return letter(c) || digit(c) || c == '_'; });
}

bool is_captcha_text(std::string_view text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return letter(c) || digit(c); });
}

std::size_t character_count(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two- or three-byte
    // character counts once. Malformed UTF-8 is counted but not rejected.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool length_between(std::string_view text, std::size_t low, std::size_t high) {
    const auto length = character_count(text);
    // Both bounds are inclusive.
    return length >= low && length <= high;
}

}  // namespace cloud::identity
