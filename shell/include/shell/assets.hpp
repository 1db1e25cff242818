// The embedded asset table and the serving rules of the app:// origin.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell::assets {

// One file: its request path ("/index.html"), its brotli-compressed bytes
// and its plain size. Generated tables are sorted by key.
struct Entry {
    std::string_view key;
    std::string_view compressed;
    std::size_t size;
};

class Table {
public:
    explicit Table(std::span<const Entry> sorted_entries) : entries_(sorted_entries) {}
    // Exact, case-sensitive lookup by binary search; never scans.
    const Entry* find(std::string_view key) const;
    // The decompressed content, or nothing when absent or undecodable.
    std::optional<std::string> get(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }
    std::span<const Entry> entries() const { return entries_; }

private:
    std::span<const Entry> entries_;
};

// Percent-decodes once; byte sequences that are not UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);

// The table key a request path asks for: one trailing "/" dropped, decoded,
// "/index.html" when empty.
std::string request_key(std::string_view raw_path);

std::string_view mime_type(std::string_view key);

struct Response {
    std::string key;
    std::string body;
    std::string_view mime;
};

// Key, then key + ".html", then key + "/index.html", then the entry page.
std::optional<Response> serve(const Table& table, std::string_view raw_path);

}  // namespace shell::assets
