/*
 * Checks relative storage paths and joins them below a root. After one optional leading "/", a
 * path passes only if it has 1 to 1024 characters, no control character, backslash or DEL, and no
 * segment that is empty, "." or "..". resolve_below applies this check before joining.
 */
#include "cloud/storage/safe_path.hpp"

namespace cloud::storage {

bool is_safe_relative_path(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty() || path.size() > 1024) return false;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        // Empty segments reject "a//b" and a trailing "a/".
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> resolve_below(const std::filesystem::path& root, std::string_view path) {
    if (!is_safe_relative_path(path)) return std::nullopt;
    // front() is valid because the check refuses empty paths. The "/" is stripped because joining
    // an absolute path with operator/ would replace root.
    if (path.front() == '/') path.remove_prefix(1);
    return root / std::filesystem::path{std::string{path}};
}

}  // namespace cloud::storage
