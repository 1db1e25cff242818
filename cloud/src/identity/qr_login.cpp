/*
 * Runs the QR login handshake: a desktop creates a scene and shows "pclogin:<id>" as a QR image,
 * then polls while a signed-in device scans and confirms. The scene id is stored only as its
 * SHA-256 hash. State moves 0 (waiting) → 1 (scanned, user recorded) → 9 (confirmed), and each
 * step is a conditional UPDATE that matches only the previous state on an unexpired row. The first
 * poll that sees state 9 deletes the scene and issues a session token, so one scene yields at most
 * one login.
 */
#include "cloud/identity/qr_login.hpp"

#include "cloud/company/membership.hpp"
#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/session_tokens.hpp"

namespace cloud::identity {
namespace {

nlohmann::json state_answer(int state, std::string_view message) { return {{"state", state}, {"message", message}}; }

}  // namespace

QrScene create_qr_scene(db::Connection& db, std::int64_t now_ms) {
    // Expired scenes are purged whenever a new one is created.
    db.run("DELETE FROM qr_scenes WHERE expires_at <= ?", now_ms);
    const std::string scene_id = crypto::random_hex(32);
    db.run("INSERT INTO qr_scenes(scene_hash, state, expires_at, create_time) VALUES (?, 0, ?, ?)", crypto::sha256_hex(scene_id),
           now_ms + qr_scene_lifetime_ms, now_ms);
    return {scene_id, qr_code_image("pclogin:" + scene_id)};
}

nlohmann::json poll_qr_scene(db::Connection& db, const std::string& scene_id, std::int64_t now_ms) {
    const std::string hash = crypto::sha256_hex(scene_id);
    auto row = db.query("SELECT state, COALESCE(user_id, ''), expires_at FROM qr_scenes WHERE scene_hash = ?", hash);
    // An empty id, an unknown hash and an expired row all give the same -1 answer.
    if (scene_id.empty() || !row.next() || row.integer(2) <= now_ms) return state_answer(-1, "二维码已失效");
    const int state = static_cast<int>(row.integer(0));
    const std::string user_id = row.text(1);
    if (state == 0) return state_answer(0, "等待扫码");
    if (state == 1) return state_answer(1, "已扫码，等待确认");
    // The row is deleted before the sign-in check, so a confirmed scene is spent whether or not
    // sign-in is then refused.
    db.run("DELETE FROM qr_scenes WHERE scene_hash = ?", hash);
    if (auto refusal = company::sign_in_refusal(db, user_id)) return state_answer(-1, *refusal);
    auto answer = state_answer(9, "登录成功");
    answer["token"] = issue_session_token(db, user_id, now_ms).token;
    return answer;
}

bool scan_qr_scene(db::Connection& db, const std::string& scene_id, const std::string& user_id, std::int64_t now_ms) {
    // True only when exactly one row changed. A second scan, an unknown scene or an expired one
    // all return false.
    return db.run("UPDATE qr_scenes SET state = 1, user_id = ? WHERE scene_hash = ? AND state = 0 AND expires_at > ?", user_id,
                  crypto::sha256_hex(scene_id), now_ms) == 1;
}

bool confirm_qr_scene(db::Connection& db, const std::string& scene_id, const std::string& user_id, std::int64_t now_ms) {
    // Only the user recorded by the scan can confirm, and only after the scan.
    return db.run("UPDATE qr_scenes SET state = 9 WHERE scene_hash = ? AND state = 1 AND user_id = ? AND expires_at > ?",
                  crypto::sha256_hex(scene_id), user_id, now_ms) == 1;
}

}  // namespace cloud::identity
