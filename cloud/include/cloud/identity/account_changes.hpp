#pragma once
// The account popover's changes of the signed-in user's own account.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::identity {

struct AccountChange {
    std::string type;  // "avatar", "nickname", "account", "password", "reset-password", "mobile"
    nlohmann::json data;
    // The caller's session: a new password ends every other session of the
    // account, and this one stays (the account page reloads the user).
    std::string session_token;
};

// Refused with the reason; `keep_writes` is set when the refusal used up a
// verification code that must stay used.
Outcome change_account(db::Connection& db, const std::string& user_id, const AccountChange& change, std::int64_t now_ms, bool& keep_writes);

// A login name and password as an account may get them: the name's pattern,
// free but for `except_user_id`, and the password's pattern.
Outcome check_credentials(db::Connection& db, const std::string& username, const std::string& password,
                          const std::string& except_user_id = {});
// Sets both (the password hashed) and ends every session of the account but
// `kept_session`.
void set_credentials(db::Connection& db, const std::string& user_id, const std::string& username, const std::string& password,
                     const std::string& kept_session = {});
// A new random password for the account named `username`, set with every
// session of the account ended: the way back for an owner who lost theirs.
// Nothing when no account has that name.
std::optional<std::string> set_random_password(db::Connection& db, const std::string& username);

// Login names may not contain these words, in any case.
bool username_allowed(const std::string& username);

}  // namespace cloud::identity
