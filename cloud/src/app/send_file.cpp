/*
 * Answers a request with a file's whole contents, read from disk. Static files take their content
 * type from their extension. Stored uploads take their content type and download disposition from
 * the storage path rules, keyed on their storage path. Both go through one reader that loads the
 * file into memory and hands the bytes to set_uncompressed.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "cloud/app/routes.hpp"
#include "cloud/storage/path_rules.hpp"

namespace cloud::app {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";

// The lookup keeps the leading dot and is case-sensitive, so "app.js" gives text/javascript, while
// "APP.JS" or a name with no extension falls back to application/octet-stream.
std::string content_type_of(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".pdf", "application/pdf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".csv", "text/csv; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".map", "application/json"},
    };
    const auto found = types.find(file.extension().string());
    return found == types.end() ? std::string{octet_stream} : found->second;
}

}  // namespace

namespace {

// Returns false only when the file cannot be opened, leaving the response untouched so the caller
// can answer another way. nosniff keeps the browser to the given type, and attachment makes it
// download the file rather than display it.
bool send_bytes(httplib::Response& response, const std::filesystem::path& file, const std::string& content_type, bool attachment) {
    std::ifstream in{file, std::ios::binary};
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    set_uncompressed(response, std::move(bytes).str(), content_type);
    response.set_header("X-Content-Type-Options", "nosniff");
    if (attachment) response.set_header("Content-Disposition", "attachment");
    return true;
}

}  // namespace

bool send_file(httplib::Response& response, const std::filesystem::path& file) {
    return send_bytes(response, file, content_type_of(file), false);
}

// The type is chosen from the request's storage path, not from the file found on disk.
bool send_stored_file(httplib::Response& response, const std::filesystem::path& file, std::string_view storage_path) {
    const auto served = storage::served_type(storage_path);
    return send_bytes(response, file, served.content_type, served.attachment);
}

}  // namespace cloud::app
