#pragma once
// The login account of a member: created by the administrator ("custom"),
// or an existing account bound to the member ("bind"), and where and
// whether it may sign in. The creator's account is never touched here, and
// no password is ever answered.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::company {

// {type "account", username, password}: creates and links an account, or
// gives a linked "custom" account in no other company new credentials
// (its sessions end); {type "bind-by-telephone", telephone}; {type "unbind",
// user_id}.
Outcome update_member_account(const Scope& scope, std::string_view member_id, const nlohmann::json& data);

// {user_id (the linked one), user_state, platforms}; the origin stays.
Outcome save_member_account(const Scope& scope, std::string_view member_id, const nlohmann::json& data);

// Links `user_id` to the account-less member `member_id` of `company_id`
// as "bind", unless the user is a member there already.
Outcome bind_member_user(db::Connection& db, std::string_view company_id, std::string_view member_id, const std::string& user_id);

// Refused unless `member_id` is an account-less member of the company.
Outcome check_bindable_member(db::Connection& db, std::string_view company_id, std::string_view member_id);

}  // namespace cloud::company
