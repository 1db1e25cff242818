/*
 * Maps a path of the app scheme to an entry in the asset table. The path is percent-decoded into a
 * key that begins with '/'. The key is then tried as a file, as an .html page, as a directory
 * index and finally as the root index, so unknown routes fall back to the single-page entry. The
 * MIME type comes from the extension of the key that matched.
 */
#include <glib.h>

#include <array>
#include <utility>

#include "shell/assets.hpp"
#include "shell/gptr.hpp"

namespace shell::assets {

namespace {

// Returns -1 for a character that is not a hex digit.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two following hex digits, such as "%zz" or a trailing "%4", is kept
        // literally.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hex_value(text[i + 1]);
            int lo = hex_value(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    // Byte sequences that are not valid UTF-8 become U+FFFD, so "%FF" decodes to a replacement
    // character instead of a raw byte.
    GCharPtr valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
    return valid.get();
}

std::string request_key(std::string_view raw_path) {
    // One trailing slash is removed, so "/docs/" becomes "/docs" and its directory index is tried
    // through the candidates in serve. A request for "/" or "" becomes "/index.html".
    if (ends_with(raw_path, "/")) raw_path.remove_suffix(1);
    std::string path = percent_decode(raw_path);
    if (path.empty()) return "/index.html";
    // One leading slash is removed and then restored, so "a%20b" and "/a%20b" both yield "/a b".
    if (path.front() == '/') path.erase(0, 1);
    return "/" + path;
}

std::string_view mime_type(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> types{{
        {".html", "text/html"},
        {".htm", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/vnd.microsoft.icon"},
        {".otf", "font/otf"},
        {".ttf", "font/ttf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain"},
        {".wasm", "application/wasm"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".xls", "application/vnd.ms-excel"},
    }};
    auto slash = key.rfind('/');
    auto dot = key.rfind('.');
    // Only a dot after the last slash counts, so "/v1.2/app" has no extension and is served as
    // application/octet-stream.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "application/octet-stream";
    std::string ext(key.substr(dot));
    // Lowercased before lookup, so ".PNG" matches ".png".
    for (char& c : ext) c = static_cast<char>(g_ascii_tolower(c));
    for (const auto& [suffix, type] : types)
        if (ext == suffix) return type;
    return "application/octet-stream";
}

std::optional<Response> serve(const Table& table, std::string_view raw_path) {
    const std::string key = request_key(raw_path);
    // For "/settings", the tries are "/settings", "/settings.html", "/settings/index.html" and
    // "/index.html". nullopt comes back only when none of them is present or decodes.
    for (std::string candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")}) {
        if (auto body = table.get(candidate)) {
            // The type follows the candidate that matched, so a route falling back to the index is
            // served as text/html.
            auto mime = mime_type(candidate);
            return Response{std::move(candidate), std::move(*body), mime};
        }
    }
    return std::nullopt;
}

}  // namespace shell::assets
