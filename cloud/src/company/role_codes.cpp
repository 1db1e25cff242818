/*
 * Looks up a company role's permission codes by role code: nothing for an empty code or no such
 * role, an empty set for malformed permissions, and the earliest created role when several share
 * the code.
 */
#include "cloud/company/role_codes.hpp"

#include <nlohmann/json.hpp>

namespace cloud::company {

std::optional<std::set<std::string>> role_codes(db::Connection& db, const std::string& company_id, const std::string& code) {
    if (code.empty()) return std::nullopt;
    auto row = db.query("SELECT permissions FROM roles WHERE company_id = ? AND code = ? ORDER BY create_time LIMIT 1", company_id, code);
    if (!row.next()) return std::nullopt;
    std::set<std::string> codes;
    const auto permissions = nlohmann::json::parse(row.text(0), nullptr, false);
    if (!permissions.is_array()) return codes;
    for (const auto& permission : permissions) {
        if (permission.is_string()) codes.insert(permission.get<std::string>());
    }
    return codes;
}

}  // namespace cloud::company
