/*
 * Reads and writes rows of the users table. It covers lookups by login name, mobile, email or id,
 * account creation, uniqueness checks, and the public and own views of a user. Lookups by field
 * pick the column through column_of, so only fixed column names ever enter the SQL text.
 */
#include "cloud/identity/accounts.hpp"

#include "cloud/crypto/random.hpp"

namespace cloud::identity {
namespace {

// An AccountField outside the three cases falls back to the username column.
std::string_view column_of(AccountField field) {
    switch (field) {
        case AccountField::username: return "username";
        case AccountField::mobile: return "mobile";
        case AccountField::email: return "email";
    }
    return "username";
}

}  // namespace

std::optional<AccountRow> find_account(db::Connection& db, AccountField field, const std::string& value) {
    // An empty value never reaches the database and finds nothing.
    if (value.empty()) return std::nullopt;
    const std::string sql = "SELECT id, password_hash, password_confirmed FROM users WHERE " + std::string{column_of(field)} + " = ?";
    auto row = db.query(sql, value);
    if (!row.next()) return std::nullopt;
    // The first matching row is returned; any further rows are stepped through and ignored.
    AccountRow account{row.text(0), row.text(1), row.integer(2) != 0};
    while (row.next()) {
    }
    return account;
}

std::optional<AccountRow> find_account_by_id(db::Connection& db, const std::string& user_id) {
    auto row = db.query("SELECT id, password_hash, password_confirmed FROM users WHERE id = ?", user_id);
    if (!row.next()) return std::nullopt;
    return AccountRow{row.text(0), row.text(1), row.integer(2) != 0};
}

std::string create_account(db::Connection& db, const NewAccount& account, std::int64_t now_ms) {
    const std::string id = crypto::new_id();
    // An empty username or mobile is passed as an empty optional instead of an empty string.
    const auto optional_text = [](const std::string& text) { return text.empty() ? std::optional<std::string>{} : text; };
    db.run(
        "INSERT INTO users(id, username, mobile, password_hash, nickname, mobile_confirmed, password_confirmed, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        id, optional_text(account.username), optional_text(account.mobile), account.password_hash, account.nickname,
        account.mobile_confirmed, account.password_confirmed, now_ms);
    // Only the new id from crypto::new_id is returned; the caller gets no row back.
    return id;
}

bool account_value_taken(db::Connection& db, AccountField field, const std::string& value, const std::string& except_user_id) {
    // Rows of except_user_id are ignored, so a user keeping their own value is not reported as a
    // clash.
    const std::string sql = "SELECT 1 FROM users WHERE " + std::string{column_of(field)} + " = ? AND id != ?";
    return db.query(sql, value, except_user_id).next();
}

nlohmann::json user_info(db::Connection& db, const std::string& user_id) {
    auto row = db.query("SELECT id, nickname, avatar FROM users WHERE id = ?", user_id);
    // An unknown user yields the same keys with empty texts.
    if (!row.next()) return {{"_id", ""}, {"nickname", ""}, {"avatar", ""}};
    return {{"_id", row.text(0)}, {"nickname", row.text(1)}, {"avatar", row.text(2)}};
}

nlohmann::json user_account(db::Connection& db, const std::string& user_id) {
    // COALESCE turns a missing username or mobile into an empty string; the confirmed flags become
    // booleans from their integer columns.
    auto row = db.query(
        "SELECT id, avatar, nickname, COALESCE(username, ''), COALESCE(mobile, ''), username_confirmed, "
        "password_confirmed, mobile_confirmed, weixin_confirmed FROM users WHERE id = ?",
        user_id);
    // An unknown user yields an empty object, unlike user_info.
    if (!row.next()) return nlohmann::json::object();
    return {{"_id", row.text(0)},
            {"avatar", row.text(1)},
            {"nickname", row.text(2)},
            {"username", row.text(3)},
            {"mobile", row.text(4)},
            {"username_confirmed", row.integer(5) != 0},
            {"password_confirmed", row.integer(6) != 0},
            {"mobile_confirmed", row.integer(7) != 0},
            {"weixin_confirmed", row.integer(8) != 0}};
}

}  // namespace cloud::identity
