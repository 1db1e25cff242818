#pragma once
// The permission codes a company's role holds, found by the role's code.
#include <optional>
#include <set>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::company {

// Nothing when the company has no role with that code (an empty code names none).
std::optional<std::set<std::string>> role_codes(db::Connection& db, const std::string& company_id, const std::string& code);

}  // namespace cloud::company
