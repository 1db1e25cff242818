/*
 * Answers permission and ownership questions for a company member. Creator and admin roles, or an
 * administrator role id, hold every code. A record is owned through its creating user or member
 * id. owner_condition gives the matching SQL filter.
 */
#include "cloud/domain/membership.hpp"

#include <algorithm>

#include "cloud/catalogue/permissions.hpp"

namespace cloud {

bool Membership::holds_all() const {
    if (role == "creator" || role == "admin") return true;
    // The catalogue's administrator code counts the same as the literal role id "admin".
    const std::string administrator = catalogue::permission_catalogue()["administrator"]["code"];
    return std::any_of(role_ids.begin(), role_ids.end(), [&](const auto& id) { return id == "admin" || id == administrator; });
}

// An empty code counts as held by everyone.
bool Membership::holds(const std::string& code) const { return code.empty() || holds_all() || permissions.contains(code); }

bool owns(const Membership& member, std::string_view create_uid, std::string_view create_mid) {
    // An empty create_mid never matches, so a member is not treated as owner of records that have
    // no member id.
    return create_uid == member.user_id || (!create_mid.empty() && create_mid == member.member_id);
}

bool sees(const Membership& member, std::string_view create_uid, std::string_view create_mid) {
    return owns(member, create_uid, create_mid) || member.holds(query_all);
}

OwnerCondition owner_condition(const Membership& member, std::string_view prefix) {
    const std::string column{prefix};
    // prefix lets callers qualify columns with a table alias. The values bind user_id then
    // member_id.
    return {column + "create_uid = ? OR " + column + "create_mid = ?", {member.user_id, member.member_id}};
}

}  // namespace cloud
