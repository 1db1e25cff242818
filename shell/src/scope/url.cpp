#include <algorithm>

#include "../bridge/schemes.hpp"
#include "shell/scope.hpp"

namespace shell::scope {

namespace {

std::string_view origin_of(std::string_view url) {
    auto authority = url.find("://");
    if (authority == std::string_view::npos) return url;
    auto end = url.find_first_of("/?#", authority + 3);
    return end == std::string_view::npos ? url : url.substr(0, end);
}

bool has_path(std::string_view pattern) {
    auto authority = pattern.find("://");
    return authority == std::string_view::npos || pattern.find('/', authority + 3) != std::string_view::npos;
}

}  // namespace

bool url_matches(std::string_view pattern, std::string_view url) {
    // Whitespace anywhere rejects the URL before any glob runs.
    if (url.find_first_of(" \t\r\n") != std::string_view::npos) return false;
    if (acl::glob(pattern, url)) return true;
    return !has_path(pattern) && acl::glob(pattern, origin_of(url));
}

bool url_allowed(const acl::Scope& scope, std::string_view url) {
    auto matches = [&](const std::string& pattern) { return url_matches(pattern, url); };
    return std::any_of(scope.allow.begin(), scope.allow.end(), matches) && std::none_of(scope.deny.begin(), scope.deny.end(), matches);
}

bool own_page(std::string_view url) {
    if (url == "about:blank" || url == "about:srcdoc") return true;
    // A blob URL is judged by the URL it wraps.
    if (url.starts_with("blob:")) url.remove_prefix(5);
    const std::string_view origin = bridge::app_origin;
    // The slash right after the origin rejects the bare origin and any longer host that only
    // begins with the same text.
    return url.starts_with(origin) && url.size() > origin.size() && url[origin.size()] == '/';
}

}  // namespace shell::scope
