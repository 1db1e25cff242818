/*
 * Checks a Request before any network use and returns the first failure: the method and each
 * header name must be non-empty runs of HTTP token characters, header values may hold no CR, LF or
 * NUL, and the URL must parse as http or https with a non-empty host.
 */
#include <glib.h>

#include <algorithm>
#include <string_view>

#include "glib_ptr.hpp"
#include "shell/http/transfer.hpp"

namespace shell::http {
namespace {

bool is_token_char(char c) { return g_ascii_isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos; }

// Method and header names go onto the request line and header lines verbatim.
bool is_token(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char); }

// The explicit length 3 keeps the NUL in the set; the literal alone would end before it.
bool is_header_value(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

Expected<void> validate_url(const std::string& url) {
    detail::UriPtr uri(g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr));
    if (!uri) return Error{"invalid url: " + url};
    std::string_view scheme = g_uri_get_scheme(uri.get());
    const char* host = g_uri_get_host(uri.get());
    if (scheme != "http" && scheme != "https") return Error{"unsupported url scheme: " + url};
    if (host == nullptr || *host == '\0') return Error{"invalid url: " + url};
    return {};
}

}  // namespace

Expected<void> validate(const Request& request) {
    if (!is_token(request.method)) return Error{"invalid method: " + request.method};
    for (const auto& [name, value] : request.headers) {
        // The error names the header but never echoes its value.
        if (!is_token(name) || !is_header_value(value)) return Error{"invalid header: " + name};
    }
    return validate_url(request.url);
}

}  // namespace shell::http
