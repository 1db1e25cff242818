/*
 * Issues and checks opaque session tokens: "ust-" followed by random hex. Only the SHA-256 hash is
 * stored, with the user and expiry, so the plain token exists only in what is returned to the
 * caller. A check reports unknown (default), expired or valid. Revocation deletes either one token
 * or every other token of the same user.
 */
#include "cloud/identity/session_tokens.hpp"

#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::identity {

IssuedToken issue_session_token(db::Connection& db, const std::string& user_id, std::int64_t now_ms) {
    IssuedToken issued{"ust-" + crypto::random_hex(32), now_ms + session_lifetime_ms};
    // Expired tokens are purged on each issue.
    db.run("DELETE FROM user_tokens WHERE expires_at <= ?", now_ms);
    db.run("INSERT INTO user_tokens(token_hash, user_id, expires_at, create_time) VALUES (?, ?, ?, ?)", crypto::sha256_hex(issued.token),
           user_id, issued.expires_at, now_ms);
    return issued;
}

TokenCheck check_session_token(db::Connection& db, const std::string& token, std::int64_t now_ms) {
    // An empty or unknown token gives the default TokenCheck.
    if (token.empty()) return {};
    auto row = db.query("SELECT user_id, expires_at FROM user_tokens WHERE token_hash = ?", crypto::sha256_hex(token));
    if (!row.next()) return {};
    // A token whose expiry equals now already counts as expired, matching the purge condition.
    const auto status = row.integer(1) > now_ms ? TokenStatus::valid : TokenStatus::expired;
    return {status, row.text(0)};
}

bool revoke_session_token(db::Connection& db, const std::string& token) {
    return !token.empty() && db.run("DELETE FROM user_tokens WHERE token_hash = ?", crypto::sha256_hex(token)) > 0;
}

void revoke_other_sessions(db::Connection& db, const std::string& user_id, const std::string& kept_token) {
    // Keeps only kept_token's session for this user; every other device of that user is signed
    // out.
    db.run("DELETE FROM user_tokens WHERE user_id = ? AND token_hash <> ?", user_id, crypto::sha256_hex(kept_token));
}

}  // namespace cloud::identity
