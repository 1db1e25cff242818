#pragma once
// Session tokens of signed-in users: random, stored only as hashes, expiring.
#include <cstdint>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::identity {

inline constexpr std::int64_t session_lifetime_ms = 7LL * 24 * 60 * 60 * 1000;

struct IssuedToken {
    std::string token;
    std::int64_t expires_at = 0;
};

enum class TokenStatus { valid, expired, unknown };

struct TokenCheck {
    TokenStatus status = TokenStatus::unknown;
    std::string user_id;
};

IssuedToken issue_session_token(db::Connection& db, const std::string& user_id, std::int64_t now_ms);
TokenCheck check_session_token(db::Connection& db, const std::string& token, std::int64_t now_ms);
// True when a token was removed.
bool revoke_session_token(db::Connection& db, const std::string& token);
// Ends every session of the user but the one of `kept_token`.
void revoke_other_sessions(db::Connection& db, const std::string& user_id, const std::string& kept_token);

}  // namespace cloud::identity
