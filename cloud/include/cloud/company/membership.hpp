#pragma once
// Finding a user's membership of a company, and the companies it belongs to.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/membership.hpp"

namespace cloud::company {

// The active membership of `user_id` in `company_id`, if any.
std::optional<Membership> find_membership(db::Connection& db, const std::string& user_id, const std::string& company_id);

// Why `user_id` may not sign in: none of its memberships admits it (the
// member disabled, the account switched off or kept from the desktop), or it
// belongs to no company any more. Nothing when one membership admits it.
std::optional<std::string> sign_in_refusal(db::Connection& db, const std::string& user_id);

// The company the user last chose, else the first one joined; empty if none.
std::string default_company(db::Connection& db, const std::string& user_id);
void set_default_company(db::Connection& db, const std::string& user_id, const std::string& company_id);

// True while a member of the company holds the role `role_id`.
bool role_held(db::Connection& db, std::string_view company_id, std::string_view role_id);

// CompanyInfo: {_id, name, logoUrl, contact, creator_uid, role, role_ids, permissions, member_name}
nlohmann::json company_info(db::Connection& db, const Membership& membership);

// Rows {_id, name, logoUrl, role, role_name} of every company the user belongs to.
nlohmann::json company_list(db::Connection& db, const std::string& user_id);

}  // namespace cloud::company
