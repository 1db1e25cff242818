#pragma once
#include <string>
#include <string_view>

namespace cloud::crypto {

std::string base64_encode(std::string_view bytes);

// An SVG picture as a data URL that an <img> can show.
inline std::string svg_data_url(std::string_view svg) { return "data:image/svg+xml;base64," + base64_encode(svg); }

}  // namespace cloud::crypto
