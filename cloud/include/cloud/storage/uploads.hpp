#pragma once
// Cloud file storage: the gateway signs an upload, the storage listener
// receives the bytes for that signed upload only, the gateway confirms it.
// Files live below <data>/files by their storage path.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/clock.hpp"
#include "cloud/db/store.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::storage {

inline constexpr std::int64_t upload_window_ms = 10 * 60 * 1000;
inline constexpr std::size_t max_upload_bytes = 50 * 1024 * 1024;

class Uploads {
public:
    Uploads(db::Store& store, std::filesystem::path root, Clock clock);

    // "host:port" the client uploads to and downloads from.
    void set_public_host(std::string host);

    // The gateway's file methods. Signing needs the signed-in user's
    // session token.
    Result<nlohmann::json> sign(const nlohmann::json& params, const std::string& session_token);
    Result<nlohmann::json> report(const nlohmann::json& params);
    nlohmann::json info(const nlohmann::json& params);

    // The storage listener's side: false when `upload_id` was not signed for
    // `path`, has expired, was already used, or the file cannot be written.
    bool receive(const std::string& upload_id, const std::string& path, const std::string& bytes);
    // Whether `upload_id` is signed for `path` and still open: asked before
    // the file's bytes are read.
    bool expects(const std::string& upload_id, const std::string& path) const;
    std::optional<std::filesystem::path> locate(std::string_view path) const;

private:
    db::Store& store_;
    std::filesystem::path root_;
    Clock clock_;
    mutable std::mutex host_mutex_;
    std::string public_host_;
};

}  // namespace cloud::storage
