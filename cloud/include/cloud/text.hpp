#pragma once
// Text helpers shared by every layer.
#include <string>
#include <string_view>

namespace cloud {

// `text` without the blanks, tabs and line breaks around it.
inline std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string{text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1)};
}

}  // namespace cloud
