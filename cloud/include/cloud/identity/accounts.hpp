#pragma once
// User accounts: looked up by user name, mobile or e-mail, answered without
// their password hash.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"

namespace cloud::identity {

enum class AccountField { username, mobile, email };

struct AccountRow {
    std::string id;
    std::string password_hash;
    bool password_confirmed = false;
};

struct NewAccount {
    std::string username{};
    std::string mobile{};
    std::string password_hash{};
    std::string nickname{};
    bool mobile_confirmed = false;
    bool password_confirmed = false;
};

std::optional<AccountRow> find_account(db::Connection& db, AccountField field, const std::string& value);
std::optional<AccountRow> find_account_by_id(db::Connection& db, const std::string& user_id);
std::string create_account(db::Connection& db, const NewAccount& account, std::int64_t now_ms);

// Taken by someone other than `except_user_id`.
bool account_value_taken(db::Connection& db, AccountField field, const std::string& value, const std::string& except_user_id = {});

// {_id, nickname, avatar}
nlohmann::json user_info(db::Connection& db, const std::string& user_id);
// {_id, avatar, nickname, username, mobile and the *_confirmed flags}
nlohmann::json user_account(db::Connection& db, const std::string& user_id);

}  // namespace cloud::identity
