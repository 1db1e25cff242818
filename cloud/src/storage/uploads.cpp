/*
 * Handles local uploads in two steps. sign reserves a storage path with a files row in state 0
 * that expires upload_window_ms later. receive writes the bytes only while that reservation is
 * open, then sets state 1 and the size. report then answers whether an id has arrived. The answer
 * of sign has the shape of an object-storage signature, with fixed placeholder keys. public_host_
 * is shared between threads behind host_mutex_.
 */
#include "cloud/storage/uploads.hpp"

#include <fstream>
#include <sstream>

#include "cloud/crypto/random.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/storage/path_rules.hpp"
#include "cloud/storage/safe_path.hpp"

namespace cloud::storage {
namespace {

const Refusal system_error{"SYS_ERR", "系统异常，请稍后重试"};
const Refusal invalid_path{"INVALID_FILE_PATH", "文件路径不合法"};

bool upload_open(db::Connection& db, const std::string& upload_id, const std::string& path, std::int64_t now_ms) {
    // Open means the same id and path, still in state 0, and expires_at strictly later than now.
    return db.query("SELECT 1 FROM files WHERE upload_id = ? AND path = ? AND state = 0 AND expires_at > ?", upload_id, path, now_ms)
        .next();
}

std::string storage_path_of(const nlohmann::json& params) {
    std::string path = text_field(params, "fileId");
    // A sent fileId is used as the path without its leading "/". Otherwise the file goes into the
    // temp folder under a random hex prefix joined to the client's filename, and the result still
    // has to pass resolve_below.
    if (!path.empty()) return path.front() == '/' ? path.substr(1) : path;
    return "temp-cloud-file/" + crypto::random_hex(8) + "-" + text_field(params, "filename");
}

bool write_atomically(const std::filesystem::path& target, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return false;
    // The bytes go to a hidden temporary file in the target's directory and are renamed into
    // place, so the target never appears half written. The inner block closes the stream before
    // the rename.
    const auto temporary = target.parent_path() / ("." + target.filename().string() + "." + crypto::random_hex(4));
    {
        std::ofstream out{temporary, std::ios::binary};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temporary, target, error);
    return !error;
}

}  // namespace

Uploads::Uploads(db::Store& store, std::filesystem::path root, Clock clock)
    : store_(store), root_(std::move(root)), clock_(std::move(clock)) {}

void Uploads::set_public_host(std::string host) {
    std::lock_guard lock{host_mutex_};
    public_host_ = std::move(host);
}

std::string Uploads::public_base() const {
    std::lock_guard lock{host_mutex_};
    return "https://" + public_host_;
}

// The path is checked before the database is touched. Inside one transaction the session, the
// upload rights and the absence of an existing file are checked before the row is inserted. The
// transaction yields a short code that is mapped to a refusal outside it, an empty optional
// meaning the transaction failed.
Result<nlohmann::json> Uploads::sign(const nlohmann::json& params, const std::string& session_token) {
    const std::string path = storage_path_of(params);
    const auto target = resolve_below(root_, path);
    if (!target) return invalid_path;
    const std::int64_t now = clock_();
    const std::string upload_id = "f-" + crypto::random_hex(16);
    const auto signed_for = store_.transaction([&](db::Connection& db) -> std::string {
        const auto session = identity::check_session_token(db, session_token, now);
        if (session.status != identity::TokenStatus::valid) return "session";
        if (!may_upload(db, session.user_id, path)) return "path";
        // A file already on disk blocks the path, and so does an unexpired reservation of it; an
        // expired reservation does not.
        if (std::filesystem::exists(*target) || db.query("SELECT 1 FROM files WHERE path = ? AND expires_at > ?", path, now).next()) {
            return "exists";
        }
        const std::string company_id = upload_company(db, session.user_id, path);
        // An empty company, as for avatars and temp files, is stored as NULL.
        db.run("INSERT INTO files(upload_id, path, user_id, company_id, expires_at, create_time) VALUES (?, ?, ?, NULLIF(?, ''), ?, ?)",
               upload_id, path, session.user_id, company_id, now + upload_window_ms, now);
        return "";
    });
    if (!signed_for) return system_error;
    if (*signed_for == "session") return Refusal{"UPLOAD_UNAUTHORIZED", "请先登录再上传文件"};
    if (*signed_for == "path") return invalid_path;
    if (*signed_for == "exists") return Refusal{"FILE_EXISTS", "该路径已有文件"};
    std::lock_guard lock{host_mutex_};
    return nlohmann::json{{"id", upload_id},           {"ossPath", path},        {"host", public_host_},
                          {"cdnDomain", public_host_}, {"accessKeyId", "local"}, {"signature", "local"},
                          {"policy", "e30="},          {"securityToken", ""},    {"ossCallbackUrl", ""}};
}

Result<nlohmann::json> Uploads::report(const nlohmann::json& params) {
    const std::string upload_id = text_field(params, "id");
    const auto arrived = store_.transaction(
        [&](db::Connection& db) { return db.query("SELECT 1 FROM files WHERE upload_id = ? AND state = 1", upload_id).next(); });
    // A failed transaction is answered the same way as a file that has not arrived.
    if (!arrived || !*arrived) return Refusal{"UPLOAD_NOT_FOUND", "文件尚未上传"};
    return nlohmann::json::object();
}

nlohmann::json Uploads::info(const nlohmann::json& params) {
    auto list = nlohmann::json::array();
    // Splits the comma-separated ids and skips empty ones, so "a,,b" gives two entries, each with
    // url equal to its id.
    std::stringstream ids{text_field(params, "id")};
    for (std::string id; std::getline(ids, id, ',');) {
        if (!id.empty()) list.push_back({{"fileID", id}, {"url", id}});
    }
    return list;
}

bool Uploads::receive(const std::string& upload_id, const std::string& path, const std::string& bytes) {
    const auto target = resolve_below(root_, path);
    // Oversized bodies and bad paths are refused before any transaction starts.
    if (!target || bytes.size() > max_upload_bytes) return false;
    const std::int64_t now = clock_();
    const auto stored = store_.transaction([&](db::Connection& db) {
        // The write happens inside the transaction, so the row is marked arrived only after the
        // bytes are in place.
        if (!upload_open(db, upload_id, path, now) || !write_atomically(*target, bytes)) return false;
        db.run("UPDATE files SET state = 1, size = ? WHERE upload_id = ?", static_cast<std::int64_t>(bytes.size()), upload_id);
        return true;
    });
    return stored && *stored;
}

bool Uploads::expects(const std::string& upload_id, const std::string& path) const {
    const std::int64_t now = clock_();
    // Read-only form of the same open-reservation test that receive uses.
    const auto open = store_.read([&](db::Connection& db) { return upload_open(db, upload_id, path, now); });
    return open && *open;
}

std::optional<std::filesystem::path> Uploads::locate(std::string_view path) const {
    auto target = resolve_below(root_, path);
    // Only an existing regular file is located; directories and missing paths give nullopt.
    if (!target || !std::filesystem::is_regular_file(*target)) return std::nullopt;
    return target;
}

}  // namespace cloud::storage
