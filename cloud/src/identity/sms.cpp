/*
 * Sends and checks one-time SMS codes for four fixed scenes. send_sms_code validates the mobile
 * and scene, applies the captcha rule per device and the rate limits per mobile, marks earlier
 * codes for the same mobile and scene used, stores the new code's hash, and hands the plain code
 * to the sender unless a test code was given. consume_sms_code looks only at the newest unused,
 * unexpired code for the mobile and scene, counts each attempt, and spends the code on a match or
 * when attempts reach sms_attempt_limit.
 */
#include "cloud/identity/sms.hpp"

#include <array>
#include <iostream>

#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/captcha.hpp"
#include "cloud/identity/patterns.hpp"

namespace cloud::identity {
namespace {

constexpr std::array sms_scenes{"reg-mobile-by-sms", "bind-mobile-by-sms", "login-by-sms", "reset-pwd-by-sms"};
// One hour.
constexpr std::int64_t captcha_free_window_ms = 60 * 60 * 1000;
constexpr std::int64_t day_ms = 24 * 60 * 60 * 1000;

bool known_scene(const std::string& scene) {
    for (const auto* known : sms_scenes) {
        if (scene == known) return true;
    }
    return false;
}

// Each count query takes exactly two parameters, a key and a lower time bound. A query that
// returns no row counts as 0.
std::int64_t count(db::Connection& db, std::string_view sql, const std::string& key, std::int64_t since) {
    auto row = db.query(sql, key, since);
    return row.next() ? row.integer(0) : 0;
}

}  // namespace

void ConsoleSmsSender::send(const std::string& mobile, const std::string& scene, const std::string& code) {
    // Writes the code to standard output instead of sending it.
    std::cout << "sms code for " << mobile << " (" << scene << "): " << code << std::endl;
}

SmsSendStatus send_sms_code(db::Connection& db, SmsSender& sender, const SmsRequest& request, const std::string& test_code,
                            std::int64_t now_ms) {
    if (!is_mobile(request.mobile)) return SmsSendStatus::invalid_mobile;
    if (!known_scene(request.scene)) return SmsSendStatus::invalid_scene;
    // The first code a device asks for within the hour needs no captcha.
    const bool device_sent_recently = count(db, "SELECT COUNT(*) FROM sms_codes WHERE device_id = ? AND create_time > ?", request.device_id,
                                            now_ms - captcha_free_window_ms) > 0;
    if (device_sent_recently && request.captcha.empty()) return SmsSendStatus::captcha_required;
    // A captcha that is supplied is checked and consumed even when none was required.
    if (!request.captcha.empty() && !consume_captcha(db, request.device_id, "send-sms-code", request.captcha, now_ms)) {
        return SmsSendStatus::captcha_failed;
    }
    // Refuses if this mobile got any code within the resend interval, or already has
    // sms_daily_limit codes in the last 24 hours.
    if (count(db, "SELECT COUNT(*) FROM sms_codes WHERE mobile = ? AND create_time > ?", request.mobile, now_ms - sms_resend_interval_ms) >
            0 ||
        count(db, "SELECT COUNT(*) FROM sms_codes WHERE mobile = ? AND create_time > ?", request.mobile, now_ms - day_ms) >=
            sms_daily_limit) {
        return SmsSendStatus::too_frequent;
    }
    const std::string code = test_code.empty() ? crypto::random_from("0123456789", 6) : test_code;
    // Rows older than a day fall outside both the daily count and the one-hour device window.
    db.run("DELETE FROM sms_codes WHERE create_time <= ?", now_ms - day_ms);
    // Earlier codes for this mobile and scene stop working, so only the newest code can succeed.
    db.run("UPDATE sms_codes SET used = 1 WHERE mobile = ? AND scene = ?", request.mobile, request.scene);
    db.run("INSERT INTO sms_codes(mobile, scene, code_hash, device_id, expires_at, create_time) VALUES (?, ?, ?, ?, ?, ?)", request.mobile,
           request.scene, crypto::sha256_hex(code), request.device_id, now_ms + sms_code_lifetime_ms, now_ms);
    // In test mode the fixed code is stored but never sent.
    if (!test_code.empty()) return SmsSendStatus::test_mode;
    sender.send(request.mobile, request.scene, code);
    return SmsSendStatus::sent;
}

bool consume_sms_code(db::Connection& db, const std::string& mobile, const std::string& scene, const std::string& code,
                      std::int64_t now_ms) {
    if (code.empty()) return false;
    auto row = db.query(
        "SELECT rowid, code_hash, attempts FROM sms_codes WHERE mobile = ? AND scene = ? AND used = 0 AND expires_at > ? "
        "ORDER BY create_time DESC LIMIT 1",
        mobile, scene, now_ms);
    if (!row.next()) return false;
    const std::int64_t id = row.integer(0);
    const bool matches = crypto::equal_in_constant_time(row.text(1), crypto::sha256_hex(code));
    // Counts this attempt too. With a limit of 5, the fifth try spends the code whether or not it
    // matches.
    const bool exhausted = row.integer(2) + 1 >= sms_attempt_limit;
    // A match also marks the code used, making each code single-use.
    db.run("UPDATE sms_codes SET attempts = attempts + 1, used = ? WHERE rowid = ?", matches || exhausted, id);
    return matches;
}

}  // namespace cloud::identity
