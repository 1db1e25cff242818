/*
 * Lists and checks the files kept under a company's "cloud-file/<company>/" folder. Only rows of
 * the files table with state 1 count. Listing filters them by that folder, splits each path into
 * folder, name and extension, and classes the extension into a kind digit, where "0" asks for
 * every kind. is_company_file turns a file address into its storage path and checks that it lies
 * in the company's folder and has such a row.
 */
#include "cloud/storage/company_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include <regex>

#include "cloud/local_time.hpp"
#include "cloud/storage/safe_path.hpp"

namespace cloud::storage {
namespace {

struct KindOf {
    std::string_view extension;
    std::string_view kind;
};

// Images map to "1", office, text, pdf and csv files to "2", mp4 to "3" and mp3 to "4"; file_kind
// gives "5" to anything not listed.
constexpr std::array<KindOf, 15> kinds{{{"jpg", "1"},
                                        {"jpeg", "1"},
                                        {"png", "1"},
                                        {"gif", "1"},
                                        {"doc", "2"},
                                        {"docx", "2"},
                                        {"xls", "2"},
                                        {"xlsx", "2"},
                                        {"ppt", "2"},
                                        {"pptx", "2"},
                                        {"txt", "2"},
                                        {"pdf", "2"},
                                        {"csv", "2"},
                                        {"mp4", "3"},
                                        {"mp3", "4"}}};

// Accepts exactly one digit from "0" to "5", so "05" or "6" is refused.
bool known_type(const std::string& type) { return type.size() == 1 && type[0] >= '0' && type[0] <= '5'; }

// Rounds up to whole kilobytes: 0 bytes gives 0, 1 and 1024 give 1, and 1025 gives 2.
std::int64_t kilobytes(std::int64_t bytes) { return (bytes + 1023) / 1024; }

struct PathParts {
    std::string folder;  // below the company's folder, with a leading "/"
    std::string name;
    std::string extension;
};

// "cloud-file/<company>/<folder…>/<name>.<extension>"
PathParts parts_of(const std::string& path, const std::string& company_id) {
    // The path must start with "cloud-file/" and the company id, as list_company_files ensures.
    // For "cloud-file/c1/a/b/x.PNG" and company "c1", below is "/a/b/x.PNG", giving folder "/a/b",
    // name "x" and extension "PNG". A file straight in the company folder gets an empty folder,
    // and a name without a dot gets an empty extension.
    const std::string below = path.substr(std::string_view{"cloud-file/"}.size() + company_id.size());
    const auto slash = below.rfind('/');
    const std::string file = below.substr(slash + 1);
    const auto dot = file.rfind('.');
    if (dot == std::string::npos) return {below.substr(0, slash), file, ""};
    return {below.substr(0, slash), file.substr(0, dot), file.substr(dot + 1)};
}

// The storage path of a file address of this cloud: "https://host/<path>".
std::string stored_path(const std::string& url) {
    static const std::regex address{"^https?://[^/?#]+/([^?#]+)$"};
    std::smatch match;
    return std::regex_match(url, match, address) ? match[1].str() : std::string{};
}

}  // namespace

bool is_company_file(db::Connection& db, std::string_view company_id, const std::string& url) {
    const auto path = stored_path(url);
    if (path.empty() || !is_safe_relative_path(path) || !path.starts_with("cloud-file/" + std::string{company_id} + "/")) return false;
    // The files table may hold the path with or without a leading "/", so both forms are looked
    // up.
    return db.query("SELECT 1 FROM files WHERE path IN (?, ?) AND state = 1", path, "/" + path).next();
}

std::string file_kind(std::string extension) {
    // Lowercasing first makes "JPG" and "jpg" the same kind.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = std::ranges::find(kinds, std::string_view{extension}, &KindOf::extension);
    return std::string{found != kinds.end() ? found->kind : "5"};
}

Result<nlohmann::json> list_company_files(db::Connection& db, const FileListing& listing) {
    // An unknown type is refused before any query runs.
    if (!known_type(listing.file_type)) return Refusal{"INVALID_PARAM", "文件类型不正确"};
    const std::string folder = "cloud-file/" + listing.company_id + "/";
    auto rows = db.query(
        "SELECT upload_id, path, size, create_time FROM files"
        " WHERE company_id = ? AND state = 1 ORDER BY create_time DESC, upload_id DESC",
        listing.company_id);
    auto records = nlohmann::json::array();
    while (rows.next()) {
        const std::string path = rows.text(1);
        // Rows of this company stored outside its folder, such as with a leading "/", are left out
        // of the listing.
        if (!path.starts_with(folder)) continue;
        const auto parts = parts_of(path, listing.company_id);
        if (listing.file_type != "0" && file_kind(parts.extension) != listing.file_type) continue;
        // size is in kilobytes rounded up, src is the address base joined to the stored path, and
        // filePath is the folder below the company's.
        records.push_back({{"id", rows.text(0)},
                           {"name", parts.name},
                           {"extendName", parts.extension},
                           {"src", listing.address_base + "/" + path},
                           {"isDir", false},
                           {"size", kilobytes(rows.integer(2))},
                           {"updateTime", local_time_text(rows.integer(3), "%Y-%m-%d %H:%M:%S")},
                           {"filePath", parts.folder}});
    }
    return nlohmann::json{{"records", std::move(records)}};
}

}  // namespace cloud::storage
