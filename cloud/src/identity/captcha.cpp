/*
 * Issues and checks four-letter picture captchas kept per device and scene. Only the SHA-256 hex
 * digest of the answer is stored, together with an expiry. consume_captcha deletes the entry on
 * every check, so each captcha can be tried only once.
 */
#include "cloud/identity/captcha.hpp"

#include <algorithm>
#include <cctype>

#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::identity {
namespace {

// Without 0/O, 1/I, which read alike in the picture.
constexpr std::string_view captcha_alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

std::string normalised(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::string issue_captcha(db::Connection& db, const std::string& device_id, const std::string& scene, std::int64_t now_ms) {
    const std::string answer = crypto::random_from(captcha_alphabet, 4);
    // Expired captchas of every device are purged each time a captcha is issued.
    db.run("DELETE FROM captchas WHERE expires_at <= ?", now_ms);
    db.run("INSERT OR REPLACE INTO captchas(device_id, scene, answer_hash, expires_at) VALUES (?, ?, ?, ?)", device_id, scene,
           crypto::sha256_hex(answer), now_ms + captcha_lifetime_ms);
    return captcha_image(answer);
}

bool consume_captcha(db::Connection& db, const std::string& device_id, const std::string& scene, const std::string& answer,
                     std::int64_t now_ms) {
    auto row = db.query("SELECT answer_hash, expires_at FROM captchas WHERE device_id = ? AND scene = ?", device_id, scene);
    if (!row.next()) return false;
    const std::string hash = row.text(0);
    const bool fresh = row.integer(1) > now_ms;
    // Any remaining rows are stepped through before the delete.
    while (row.next()) {
    }
    // Deleted before comparing, so a wrong or stale answer also uses up the captcha.
    db.run("DELETE FROM captchas WHERE device_id = ? AND scene = ?", device_id, scene);
    // Upper-casing lets "ab3k" match "AB3K"; the digests are compared in constant time.
    return fresh && crypto::equal_in_constant_time(hash, crypto::sha256_hex(normalised(answer)));
}

}  // namespace cloud::identity
