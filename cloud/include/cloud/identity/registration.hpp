#pragma once
// Self-registration: a new account with a generated login name and
// password, its company, the creator membership and the company's built-in
// records, after the SMS code for the mobile number is verified.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::identity {

// `form` {companyName, contact, mobile, code, checked}. Answers
// {username, password, mobile}, the only time the password is ever shown.
Result<nlohmann::json> register_account(db::Connection& db, const nlohmann::json& form, std::int64_t now_ms, bool& keep_writes);

// A password the client's password pattern accepts.
std::string generate_password();

}  // namespace cloud::identity
