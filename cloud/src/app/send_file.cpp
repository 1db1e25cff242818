#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";

std::string content_type_of(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types{
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"}, {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".json", "application/json"},               {".svg", "image/svg+xml"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},                      {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},                 {".webp", "image/webp"},                     {".ico", "image/x-icon"},
        {".pdf", "application/pdf"},           {".woff", "font/woff"},                      {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},                  {".txt", "text/plain; charset=utf-8"},       {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".csv", "text/csv; charset=utf-8"},   {".wasm", "application/wasm"},               {".map", "application/json"},
    };
    const auto found = types.find(file.extension().string());
    return found == types.end() ? std::string{octet_stream} : found->second;
}

// Uploaded files are someone's data, never a page of ours: only types a
// browser cannot run are served as what they are.
std::string stored_content_type_of(const std::filesystem::path& file) {
    static const std::set<std::string> inert{".png", ".jpg", ".jpeg", ".gif", ".webp", ".ico", ".pdf", ".txt", ".csv", ".xlsx"};
    return inert.contains(file.extension().string()) ? content_type_of(file) : std::string{octet_stream};
}

}  // namespace

bool send_file(httplib::Response& response, const std::filesystem::path& file, FileOrigin origin) {
    std::ifstream in{file, std::ios::binary};
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string type = origin == FileOrigin::web_client ? content_type_of(file) : stored_content_type_of(file);
    response.set_content(bytes.str(), type);
    response.set_header("X-Content-Type-Options", "nosniff");
    if (type == octet_stream) response.set_header("Content-Disposition", "attachment");
    return true;
}

}  // namespace cloud::app
