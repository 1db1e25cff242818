#pragma once
// Turning a storage path or URL path from outside into a file below a root
// folder; nothing outside that folder can be named.
#include <filesystem>
#include <optional>
#include <string_view>

namespace cloud::storage {

// Relative, "/"-separated, no empty, "." or ".." segment, no backslash or
// control character; a leading "/" is ignored.
bool is_safe_relative_path(std::string_view path);

std::optional<std::filesystem::path> resolve_below(const std::filesystem::path& root, std::string_view path);

}  // namespace cloud::storage
