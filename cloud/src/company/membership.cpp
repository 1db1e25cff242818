/*
 * Resolves the companies a user may act in and the permissions held there, always through the
 * signs_in condition. find_membership loads one qualifying membership and unions the member's own
 * codes with those of its enabled roles. default_company takes the stored choice while it still
 * qualifies, else the earliest joined. company_list lists every qualifying company in join order,
 * and sign_in_refusal explains the case where default_company finds nothing.
 */
#include "cloud/company/membership.hpp"

namespace cloud::company {
namespace {

// Unparseable text or a non-array gives an empty set; non-string items are skipped and duplicates
// collapse, so ["a",1,"a"] yields {a}.
std::set<std::string> codes_of(const std::string& json_list) {
    std::set<std::string> codes;
    const auto list = nlohmann::json::parse(json_list, nullptr, false);
    if (!list.is_array()) return codes;
    for (const auto& code : list) {
        if (code.is_string()) codes.insert(code.get<std::string>());
    }
    return codes;
}

// Only enabled roles of the membership's own company count; a non-string id, or a missing,
// disabled or foreign role, adds nothing, and merge keeps the union of member and role codes.
void add_role_codes(db::Connection& db, Membership& membership) {
    for (const auto& role_id : membership.role_ids) {
        if (!role_id.is_string()) continue;
        auto role = db.query("SELECT permissions FROM roles WHERE id = ? AND company_id = ? AND state = 1", role_id.get<std::string>(),
                             membership.company_id);
        if (role.next()) membership.permissions.merge(codes_of(role.text(0)));
    }
}

// A membership counts for signing in and acting while the member is enabled
// and its account may sign in here (enabled, desktop allowed); the creator
// always. `m` is the members row.
constexpr std::string_view signs_in =
    "m.state = 1 AND (m.role = 'creator' OR (m.user_state = 1 AND EXISTS "
    "(SELECT 1 FROM json_each(m.platforms) WHERE json_each.value = 'pc')))";

// Any role other than creator or admin gets the plain member label.
std::string role_name(const std::string& role) {
    if (role == "creator") return "创建者";
    if (role == "admin") return "管理员";
    return "成员";
}

}  // namespace

std::optional<std::string> sign_in_refusal(db::Connection& db, const std::string& user_id) {
    if (!default_company(db, user_id).empty()) return std::nullopt;
    // The company last chosen explains first, then the earliest joined.
    auto row = db.query(
        "SELECT m.state, m.user_state, EXISTS (SELECT 1 FROM json_each(m.platforms) WHERE json_each.value = 'pc') "
        "FROM members m JOIN users u ON u.id = m.user_id WHERE m.user_id = ? "
        "ORDER BY m.company_id = u.default_company_id DESC, m.create_time, m.rowid LIMIT 1",
        user_id);
    // Checks follow the order of signs_in: the row failed it, so an enabled member with an enabled
    // account must lack the desktop platform. A creator row gets this far only with a state other
    // than 1.
    if (!row.next()) return "该账号已不是任何商户的成员，无法登录";
    if (row.integer(0) != 1) return "该成员已被禁用，无法登录，请联系管理员";
    if (row.integer(1) != 1) return "该登录账号已停用，无法登录，请联系管理员";
    return "该账号未获准登录电脑端，请联系管理员";
}

std::optional<Membership> find_membership(db::Connection& db, const std::string& user_id, const std::string& company_id) {
    if (user_id.empty() || company_id.empty()) return std::nullopt;
    auto row =
        db.query("SELECT m.id, m.name, m.role, m.role_ids, m.permissions FROM members m WHERE m.user_id = ? AND m.company_id = ? AND " +
                     std::string{signs_in},
                 user_id, company_id);
    if (!row.next()) return std::nullopt;
    Membership membership{company_id, row.text(0), user_id, row.text(1), row.text(2)};
    auto role_ids = nlohmann::json::parse(row.text(3), nullptr, false);
    // A role_ids text that is not a JSON array leaves role_ids as constructed instead of failing
    // the lookup.
    if (role_ids.is_array()) membership.role_ids = std::move(role_ids);
    membership.permissions = codes_of(row.text(4));
    add_role_codes(db, membership);
    return membership;
}

std::string default_company(db::Connection& db, const std::string& user_id) {
    // The stored default wins only while that membership still qualifies, which is why
    // set_default_company stores any id unchecked.
    auto chosen = db.query(
        "SELECT m.company_id FROM users u JOIN members m ON m.user_id = u.id AND m.company_id = u.default_company_id "
        "WHERE u.id = ? AND " +
            std::string{signs_in},
        user_id);
    if (chosen.next()) return chosen.text(0);
    // Fallback is the earliest joined, rowid breaking ties of equal create_time; the empty string
    // for none is what sign_in_refusal tests.
    auto first = db.query(
        "SELECT m.company_id FROM members m WHERE m.user_id = ? AND " + std::string{signs_in} + " ORDER BY m.create_time, m.rowid LIMIT 1",
        user_id);
    return first.next() ? first.text(0) : std::string{};
}

void set_default_company(db::Connection& db, const std::string& user_id, const std::string& company_id) {
    db.run("UPDATE users SET default_company_id = ? WHERE id = ?", company_id, user_id);
}

nlohmann::json company_info(db::Connection& db, const Membership& membership) {
    auto row = db.query("SELECT name, logo_url, contact, creator_uid FROM companies WHERE id = ?", membership.company_id);
    // Company columns are added only when the company row exists.
    nlohmann::json info{{"_id", membership.company_id},          {"role", membership.role},           {"role_ids", membership.role_ids},
                        {"permissions", membership.permissions}, {"member_id", membership.member_id}, {"member_name", membership.name}};
    if (row.next()) {
        info["name"] = row.text(0);
        info["logoUrl"] = row.text(1);
        info["contact"] = row.text(2);
        info["creator_uid"] = row.text(3);
    }
    return info;
}

bool role_held(db::Connection& db, std::string_view company_id, std::string_view role_id) {
    // Any member of the company, in any state, who lists the role in role_ids counts as holding
    // it.
    return db
        .query("SELECT 1 FROM members, json_each(members.role_ids) WHERE members.company_id = ? AND json_each.value = ? LIMIT 1",
               company_id, role_id)
        .next();
}

nlohmann::json company_list(db::Connection& db, const std::string& user_id) {
    // Same qualifying rule and order as default_company's fallback, so the first entry is the
    // company picked when no stored default applies.
    auto rows = db.query(
        "SELECT c.id, c.name, c.logo_url, m.role FROM members m JOIN companies c ON c.id = m.company_id "
        "WHERE m.user_id = ? AND " +
            std::string{signs_in} + " ORDER BY m.create_time, m.rowid",
        user_id);
    auto list = nlohmann::json::array();
    while (rows.next()) {
        list.push_back({{"_id", rows.text(0)},
                        {"name", rows.text(1)},
                        {"logoUrl", rows.text(2)},
                        {"role", rows.text(3)},
                        {"role_name", role_name(rows.text(3))}});
    }
    return list;
}

}  // namespace cloud::company
