/*
 * Decides who may upload to a storage path and with what content type a stored path is served.
 * Paths are split on "/". Any caller may upload into the temp folders. A path of the form
 * "cloud-file/<owner>/<area>/…" is open to its own user under "avatar", or to members of the
 * company named as owner. served_type shows media inline, shows documents inline only outside the
 * users' folders, and sends everything else as a download.
 */
#include "cloud/storage/path_rules.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "cloud/company/membership.hpp"

namespace cloud::storage {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";

std::vector<std::string_view> segments_of(std::string_view path) {
    // Empty segments are kept: "a//b/" gives "a", "", "b" and "". An empty path gives one empty
    // segment.
    std::vector<std::string_view> segments;
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

bool is_plain_word(std::string_view text) {
    // Non-empty, with only letters, digits, '_' or '-'.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::string lower_extension(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot in a directory name gives no extension: "a.b/c" gives "", while "x.PNG" gives ".png",
    // dot included.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string extension{path.substr(dot)};
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// The folder itself does not count as inside it; at least one more character must follow.
bool in_folder(std::string_view path, std::string_view folder) { return path.starts_with(folder) && path.size() > folder.size(); }

}  // namespace

bool may_upload(db::Connection& db, const std::string& user_id, std::string_view path) {
    if (in_folder(path, "temp-cloud-file/") || in_folder(path, "temp-print-file/")) return true;
    const auto segments = segments_of(path);
    // Four segments are needed, cloud-file, owner, area and at least one name, so
    // "cloud-file/u/avatar" alone is refused.
    if (segments.size() < 4 || segments[0] != "cloud-file") return false;
    if (segments[1] == user_id && segments[2] == "avatar") return true;
    return !upload_company(db, user_id, path).empty();
}

// Returns the owner segment only when the user is a member of that company. The user's own avatar
// area yields an empty string, so sign records avatar uploads with no company.
std::string upload_company(db::Connection& db, const std::string& user_id, std::string_view path) {
    const auto segments = segments_of(path);
    if (segments.size() < 4 || segments[0] != "cloud-file" || !is_plain_word(segments[2])) return {};
    const std::string owner{segments[1]};
    if (owner == user_id && segments[2] == "avatar") return {};
    return company::find_membership(db, user_id, owner) ? owner : std::string{};
}

ServedType served_type(std::string_view path) {
    static const std::map<std::string, std::string, std::less<>> media{
        {".jpg", "image/jpeg"},  {".jpeg", "image/jpeg"}, {".png", "image/png"},  {".gif", "image/gif"},
        {".webp", "image/webp"}, {".mp4", "video/mp4"},   {".mp3", "audio/mpeg"},
    };
    // Files the cloud writes or prints: documents a browser shows but never runs.
    static const std::map<std::string, std::string, std::less<>> documents{
        {".pdf", "application/pdf"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {".csv", "text/csv; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // The leading "/" is stripped so that "/cloud-file/x.pdf" still counts as being in a users'
    // folder.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::string extension = lower_extension(path);
    if (const auto found = media.find(extension); found != media.end()) return {found->second, false};
    const bool users_folder = path.starts_with("cloud-file/") || path.starts_with("temp-cloud-file/");
    if (const auto found = documents.find(extension); !users_folder && found != documents.end()) return {found->second, false};
    // Every other extension, and documents inside "cloud-file/" or "temp-cloud-file/", are served
    // as octet-stream with the second member set to true.
    return {std::string{octet_stream}, true};
}

}  // namespace cloud::storage
