/*
 * Maps app-specific variables to per-user XDG folders, expands a leading variable in a pattern,
 * normalizes absolute paths and decides access against a scope. path_allowed expands each allow
 * and deny pattern and globs it against a path that callers pass already normalized; a path is
 * allowed when some allow pattern matches and no deny pattern does.
 */
#include <glib.h>

#include <algorithm>
#include <filesystem>

#include "shell/scope.hpp"

namespace shell::scope {

PathVariables app_folders(std::string_view identifier, std::string_view resource_dir) {
    const std::string id(identifier);
    // $APPDATA and $APPLOCALDATA name the same folder, and $APPLOG lies inside it.
    const std::string data = std::string(g_get_user_data_dir()) + "/" + id;
    return {
        {"$APPCONFIG", std::string(g_get_user_config_dir()) + "/" + id},
        {"$APPDATA", data},
        {"$APPLOCALDATA", data},
        {"$APPCACHE", std::string(g_get_user_cache_dir()) + "/" + id},
        {"$APPLOG", data + "/logs"},
        {"$RESOURCE", std::string(resource_dir)},
    };
}

std::string expand(std::string_view pattern, const PathVariables& variables) {
    // Only a leading variable is expanded; "$APPDATA" later in a pattern stays literal.
    if (!pattern.starts_with('$')) return std::string(pattern);
    auto end = pattern.find('/');
    auto name = pattern.substr(0, end);
    auto it = variables.find(name);
    if (it == variables.end()) return std::string(pattern);
    return it->second + std::string(end == std::string_view::npos ? "" : pattern.substr(end));
}

std::optional<std::string> normalize(std::string_view path) {
    std::filesystem::path p{std::string(path)};
    // Empty and relative paths are rejected.
    if (path.empty() || !p.is_absolute()) return std::nullopt;
    std::string normal = p.lexically_normal().string();
    // For example "/a/b/../c/" normalizes to "/a/c/" and then "/a/c"; the root "/" keeps its
    // slash.
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool path_allowed(const acl::Scope& scope, const PathVariables& variables, std::string_view normal_path) {
    auto matches = [&](const std::string& pattern) { return acl::glob(expand(pattern, variables), normal_path); };
    // Deny wins over allow, and an empty allow list denies everything.
    return std::any_of(scope.allow.begin(), scope.allow.end(), matches) && std::none_of(scope.deny.begin(), scope.deny.end(), matches);
}

}  // namespace shell::scope
