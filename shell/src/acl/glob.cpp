/*
 * Matches text against a pattern recursively: "**" matches any run of characters, "*" matches any
 * run that does not cross the separator, and every other character matches only itself.
 */
#include "shell/acl.hpp"

namespace shell::acl {

bool glob(std::string_view pattern, std::string_view text, char separator) {
    if (pattern.empty()) return text.empty();
    if (pattern.starts_with("**")) {
        auto rest = pattern.substr(2);
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (glob(rest, text.substr(i), separator)) return true;
        return false;
    }
    if (pattern.front() == '*') {
        auto rest = pattern.substr(1);
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (glob(rest, text.substr(i), separator)) return true;
            if (i < text.size() && text[i] == separator) return false;
        }
        return false;
    }
    return !text.empty() && pattern.front() == text.front() && glob(pattern.substr(1), text.substr(1), separator);
}

}  // namespace shell::acl
