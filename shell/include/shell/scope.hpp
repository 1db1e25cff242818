// Matching of the paths and addresses a command touches against its scope.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shell/acl.hpp"

namespace shell::scope {

// A URL pattern without a path also matches every path below its origin.
bool url_matches(std::string_view pattern, std::string_view url);
bool url_allowed(const acl::Scope& scope, std::string_view url);

// The addresses a window showing the app may go to, in any of its frames:
// the app's own pages and blobs, and the empty documents frames start with.
bool own_page(std::string_view url);

// "$APPDATA" and its kin, mapped to folders.
using PathVariables = std::map<std::string, std::string, std::less<>>;

// The app's folders as the fs scope names them, by the app identifier.
PathVariables app_folders(std::string_view identifier, std::string_view resource_dir);

std::string expand(std::string_view pattern, const PathVariables& variables);

// Absolute and lexically normal ("." and ".." resolved), or nothing.
std::optional<std::string> normalize(std::string_view path);

bool path_allowed(const acl::Scope& scope, const PathVariables& variables, std::string_view normal_path);

}  // namespace shell::scope
