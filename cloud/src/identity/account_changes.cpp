/*
 * Applies the account changes a signed-in user may request: nickname, avatar, a one-time login
 * name, a first password, a password reset that needs the old one, and a mobile number bound by
 * SMS code. change_account picks the handler by type name. Each handler validates first and writes
 * only after every check passes. Password writes go through set_password, which also marks the
 * password as set and calls revoke_other_sessions, keeping the caller's session.
 */
#include "cloud/identity/account_changes.hpp"

#include <algorithm>

#include "cloud/crypto/password.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/identity/registration.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/identity/sms.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::identity {
namespace {

Refusal failure(std::string code, std::string message) { return {std::move(code), std::move(message)}; }

// Accepts only what is_password accepts and at most 16 bytes; done() is the passing outcome.
Outcome password_problem(const std::string& password) {
    if (!is_password(password) || password.size() > 16) return failure("INVALID_PASSWORD", "密码格式不正确(字母、数字、特殊字符组合)");
    return done();
}

// Only called here with fixed column names, since the name is placed into the SQL text; a missing
// user reads as false.
bool flag(db::Connection& db, const std::string& user_id, std::string_view column) {
    auto row = db.query("SELECT " + std::string{column} + " FROM users WHERE id = ?", user_id);
    return row.next() && row.integer(0) != 0;
}

void set_password(db::Connection& db, const std::string& user_id, const std::string& password, const std::string& kept_session) {
    db.run("UPDATE users SET password_hash = ?, password_confirmed = 1 WHERE id = ?", crypto::hash_password(password), user_id);
    // Called only after the new hash is stored, keeping kept_session.
    revoke_other_sessions(db, user_id, kept_session);
}

Outcome change_nickname(db::Connection& db, const std::string& user_id, const nlohmann::json& data) {
    const std::string nickname = text_field(data, "nickname");
    // An absent nickname reads as empty text and fails the length check.
    if (!length_between(nickname, 2, 16)) return failure("INVALID_NICKNAME", "昵称长度在 2 - 16个字符");
    db.run("UPDATE users SET nickname = ? WHERE id = ?", nickname, user_id);
    return done();
}

Outcome change_avatar(db::Connection& db, const std::string& user_id, const nlohmann::json& data) {
    const std::string avatar = text_field(data, "avatar");
    // Only the length is checked, so an empty avatar clears the stored one.
    if (avatar.size() > 2048) return failure("INVALID_AVATAR", "头像地址过长");
    db.run("UPDATE users SET avatar = ? WHERE id = ?", avatar, user_id);
    return done();
}

Outcome set_account(db::Connection& db, const std::string& user_id, const nlohmann::json& data, const std::string& session) {
    // The login name can be set once; after username_confirmed is set this path always refuses.
    if (flag(db, user_id, "username_confirmed")) return failure("ACCOUNT_ALREADY_SET", "登录账号已设置，不能再次更改");
    const std::string username = text_field(data, "username");
    const std::string password = text_field(data, "password");
    // The user's own id is excluded from the uniqueness check, so a name already stored on this
    // account does not count as taken.
    if (auto problem = check_credentials(db, username, password, user_id); !problem) return problem;
    set_credentials(db, user_id, username, password, session);
    return done();
}

Outcome set_first_password(db::Connection& db, const std::string& user_id, const nlohmann::json& data, const std::string& session) {
    // Once a password is marked as set, it can only be changed through reset-password, which asks
    // for the old one.
    if (flag(db, user_id, "password_confirmed")) return failure("PASSWORD_ALREADY_SET", "密码已设置，请通过旧密码修改");
    const std::string password = text_field(data, "password");
    if (auto problem = password_problem(password); !problem) return problem;
    set_password(db, user_id, password, session);
    return done();
}

Outcome reset_password(db::Connection& db, const std::string& user_id, const nlohmann::json& data, const std::string& session) {
    const auto account = find_account_by_id(db, user_id);
    // A missing account and a wrong old password give the same refusal.
    if (!account || !crypto::verify_password(account->password_hash, text_field(data, "oldPassword"))) {
        return failure("uni-id-password-error", "旧密码错误");
    }
    const std::string password = text_field(data, "password");
    if (auto problem = password_problem(password); !problem) return problem;
    set_password(db, user_id, password, session);
    return done();
}

Outcome bind_mobile(db::Connection& db, const std::string& user_id, const nlohmann::json& data, std::int64_t now_ms, bool& keep_writes) {
    const std::string mobile = text_field(data, "mobile");
    if (!is_mobile(mobile)) return failure("INVALID_MOBILE", "手机号码格式不正确");
    // The SMS code is consumed only after the format and uniqueness checks pass, so those refusals
    // leave the code usable.
    if (account_value_taken(db, AccountField::mobile, mobile, user_id)) return failure("MOBILE_TAKEN", "该手机号码已被其他账号绑定");
    if (!consume_sms_code(db, mobile, "bind-mobile-by-sms", text_field(data, "code"), now_ms)) {
        // This is the only path that sets keep_writes, telling the caller to keep what
        // consume_sms_code wrote even though a refusal is returned.
        keep_writes = true;
        return failure("uni-id-sms-code-error", "短信验证码错误或已失效");
    }
    db.run("UPDATE users SET mobile = ?, mobile_confirmed = 1 WHERE id = ?", mobile, user_id);
    return done();
}

}  // namespace

Outcome check_credentials(db::Connection& db, const std::string& username, const std::string& password, const std::string& except_user_id) {
    // The checks run in order: format, length 4 to 16, forbidden words, uniqueness, then the
    // password; the first failure is returned.
    if (!is_identifier(username) || !length_between(username, 4, 16) || !username_allowed(username)) {
        return failure("INVALID_USERNAME", "账号格式不正确(字母+数字组合)");
    }
    if (account_value_taken(db, AccountField::username, username, except_user_id)) {
        return failure("USERNAME_TAKEN", "校验失败, 请换一个账号");
    }
    return password_problem(password);
}

void set_credentials(db::Connection& db, const std::string& user_id, const std::string& username, const std::string& password,
                     const std::string& kept_session) {
    db.run("UPDATE users SET username = ?, username_confirmed = 1 WHERE id = ?", username, user_id);
    set_password(db, user_id, password, kept_session);
}

// Passes no session to keep; an unknown username returns nothing and writes nothing.
std::optional<std::string> set_random_password(db::Connection& db, const std::string& username) {
    const auto account = find_account(db, AccountField::username, username);
    if (!account) return std::nullopt;
    std::string password = generate_password();
    set_password(db, account->id, password, {});
    return password;
}

// Case-insensitive: "SuperUser1" and "ADMIN2" are rejected because they contain "user" or "admin"
// anywhere.
bool username_allowed(const std::string& username) {
    std::string lowered = username;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered.find("admin") == std::string::npos && lowered.find("user") == std::string::npos;
}

Outcome change_account(db::Connection& db, const std::string& user_id, const AccountChange& change, std::int64_t now_ms,
                       bool& keep_writes) {
    if (change.type == "avatar") return change_avatar(db, user_id, change.data);
    if (change.type == "nickname") return change_nickname(db, user_id, change.data);
    if (change.type == "account") return set_account(db, user_id, change.data, change.session_token);
    if (change.type == "password") return set_first_password(db, user_id, change.data, change.session_token);
    if (change.type == "reset-password") return reset_password(db, user_id, change.data, change.session_token);
    if (change.type == "mobile") return bind_mobile(db, user_id, change.data, now_ms, keep_writes);
    // Any other type, including an empty one, is refused with the type echoed in the message.
    return failure("INVALID_TYPE", "不支持的修改类型：" + change.type);
}

}  // namespace cloud::identity
