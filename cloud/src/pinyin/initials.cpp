/*
 * Reduces UTF-8 text to a lowercase string of ASCII letters, digits and Han initials. initials
 * decodes one code point at a time with next_codepoint. It keeps ASCII letters and digits,
 * lowercased, and maps full-width forms onto them first. Any other code point is looked up in the
 * initials_segments table through han_initial, and a code point with no result is dropped, so "A
 * b" gives "ab".
 */
#include "cloud/pinyin/initials.hpp"

#include <algorithm>
#include <iterator>

#include "pinyin_initials_table.hpp"

namespace cloud::pinyin {
namespace {

constexpr char32_t invalid = 0xFFFD;

// Decodes one UTF-8 character at `at` and moves past it; a malformed byte
// reads as U+FFFD and is skipped alone.
char32_t next_codepoint(std::string_view text, std::size_t& at) {
    // At least one byte is always consumed, so the loop in initials moves forward even on
    // malformed input.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t codepoint = 0;
    // For example, the bytes E4 B8 AD have lead E4, which matches 1110xxxx, so two continuation
    // bytes follow. The result is ((0x4 << 6 | 0x38) << 6) | 0x2D = 0x4E2D.
    if ((lead & 0xE0) == 0xC0)
        length = 1, codepoint = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 2, codepoint = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 3, codepoint = lead & 0x07;
    else
        return invalid;
    // A sequence cut off by the end of the text gives U+FFFD, and only its lead byte is skipped.
    if (at + length > text.size()) return invalid;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) return invalid;
        codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    at += length;
    return codepoint;
}

std::optional<char> ascii_equivalent(char32_t codepoint) {
    // Full-width forms sit at a fixed distance from ASCII.
    if (codepoint >= U'０' && codepoint <= U'ｚ') codepoint -= U'０' - U'0';
    if (codepoint >= 'A' && codepoint <= 'Z') return static_cast<char>(codepoint - 'A' + 'a');
    if ((codepoint >= 'a' && codepoint <= 'z') || (codepoint >= '0' && codepoint <= '9')) return static_cast<char>(codepoint);
    return std::nullopt;
}

}  // namespace

std::optional<char> han_initial(char32_t codepoint) {
    // upper_bound finds the first segment starting after the code point, so the one before it is
    // the last segment starting at or below it. This needs initials_segments sorted by first.
    const auto after = std::upper_bound(std::begin(initials_segments), std::end(initials_segments), codepoint,
                                        [](char32_t wanted, const InitialsSegment& segment) { return wanted < segment.first; });
    if (after == std::begin(initials_segments)) return std::nullopt;
    const auto& segment = *std::prev(after);
    const std::size_t offset = codepoint - segment.first;
    // A code point past the segment's letters, or one whose letter is '-', has no initial.
    if (offset >= segment.letters.size() || segment.letters[offset] == '-') return std::nullopt;
    return segment.letters[offset];
}

std::string initials(std::string_view utf8) {
    std::string letters;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t codepoint = next_codepoint(utf8, at);
        if (const auto letter = ascii_equivalent(codepoint))
            letters += *letter;
        else if (const auto initial = han_initial(codepoint))
            letters += *initial;
    }
    return letters;
}

}  // namespace cloud::pinyin
