#pragma once
// Sign-in by QR code. A scene is waiting (0), scanned (1), done (9) or gone
// (-1). Its id is unguessable, kept only hashed, expires quickly and hands
// out a session token once. Scanning and confirming are done by a user
// already signed in to this cloud, in place of the companion app.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"

namespace cloud::identity {

inline constexpr std::int64_t qr_scene_lifetime_ms = 3 * 60 * 1000;

struct QrScene {
    std::string scene_id;
    std::string image;  // SVG data URL of the QR code
};

QrScene create_qr_scene(db::Connection& db, std::int64_t now_ms);

// {state, message} and, once, `token` when the scene is done.
nlohmann::json poll_qr_scene(db::Connection& db, const std::string& scene_id, std::int64_t now_ms);

// False when the scene is not waiting (scan) or not scanned by this user (confirm).
bool scan_qr_scene(db::Connection& db, const std::string& scene_id, const std::string& user_id, std::int64_t now_ms);
bool confirm_qr_scene(db::Connection& db, const std::string& scene_id, const std::string& user_id, std::int64_t now_ms);

// The picture of a QR code holding `text`, as an SVG data URL.
std::string qr_code_image(const std::string& text);

}  // namespace cloud::identity
