#pragma once
// Bitmap glyphs (5 x 7) for the captcha alphabet.
#include <array>
#include <string_view>

namespace cloud::identity {

inline constexpr int glyph_width = 5;
inline constexpr int glyph_height = 7;

// The rows of `letter`, "#" for ink; all blank for a letter without a glyph.
const std::array<std::string_view, glyph_height>& glyph_of(char letter);

}  // namespace cloud::identity
