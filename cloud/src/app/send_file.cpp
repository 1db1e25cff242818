#include <fstream>
#include <map>
#include <sstream>

#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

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
    return found == types.end() ? "application/octet-stream" : found->second;
}

}  // namespace

bool send_file(httplib::Response& response, const std::filesystem::path& file) {
    std::ifstream in{file, std::ios::binary};
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    response.set_content(bytes.str(), content_type_of(file));
    return true;
}

}  // namespace cloud::app
