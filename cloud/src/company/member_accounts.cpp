/*
 * Manages the login account tied to a company member. A member row may carry a user id, an origin
 * ("custom" when the account was created here, "bind" when an existing user was linked), a user
 * state and the allowed platforms. update_member_account dispatches by type to create or change
 * credentials, bind by telephone, or unbind. save_member_account changes the state and platforms
 * of an already linked account. Both first load the member through account_owner, which refuses
 * unknown members and the creator.
 */
#include "cloud/company/member_accounts.hpp"

#include <optional>

#include "cloud/crypto/password.hpp"
#include "cloud/identity/account_changes.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"

namespace cloud::company {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// origin tells an account created here from one bound to an existing user.
struct LinkedMember {
    std::string user_id;  // empty when none
    std::string origin;
    std::string role;
};

// Only finds members of the given company, so an id belonging to another company reads as absent.
std::optional<LinkedMember> find_member(db::Connection& db, std::string_view company_id, std::string_view member_id) {
    auto row =
        db.query("SELECT COALESCE(user_id, ''), user_origin, role FROM members WHERE id = ? AND company_id = ?", member_id, company_id);
    if (!row.next()) return std::nullopt;
    return LinkedMember{row.text(0), row.text(1), row.text(2)};
}

// The member an administrator may change the account of.
Result<LinkedMember> account_owner(const Scope& scope, std::string_view member_id) {
    auto member = find_member(scope.db, scope.company_id, member_id);
    if (!member) return Refusal{"NOT_FOUND", "成员不存在"};
    if (member->role == "creator") return invalid("不能修改创建者的账号");
    return *member;
}

// True only when the caller has a membership and it is this member row.
bool is_self(const Scope& scope, std::string_view member_id) { return scope.membership && scope.membership->member_id == member_id; }

// Linking always enables the account and resets the allowed platforms to mp only.
void link(db::Connection& db, std::string_view member_id, const std::string& user_id, std::string_view origin) {
    db.run("UPDATE members SET user_id = ?, user_origin = ?, user_state = 1, platforms = '[\"mp\"]' WHERE id = ?", user_id, origin,
           member_id);
}

// True when the user is also a member of any other company.
bool in_other_company(db::Connection& db, const std::string& user_id, std::string_view company_id) {
    return db.query("SELECT 1 FROM members WHERE user_id = ? AND company_id <> ? LIMIT 1", user_id, company_id).next();
}

// With no linked account, checks the credentials, creates a user named after the member with the
// password confirmed, then marks the username confirmed and links the user as custom. With a
// linked account, only one created here and not shared with another company may change, and the
// user's id is passed to the credential check.
Outcome set_account(const Scope& scope, std::string_view member_id, const LinkedMember& member, const json& data) {
    const auto username = text_field(data, "username");
    const auto password = text_field(data, "password");
    if (member.user_id.empty()) {
        if (auto checked = identity::check_credentials(scope.db, username, password); !checked) return checked;
        auto name = scope.db.query("SELECT name FROM members WHERE id = ?", member_id);
        const std::string nickname = name.next() ? name.text(0) : std::string{};
        const auto user_id = identity::create_account(
            scope.db,
            {.username = username, .password_hash = crypto::hash_password(password), .nickname = nickname, .password_confirmed = true},
            scope.now_ms);
        scope.db.run("UPDATE users SET username_confirmed = 1 WHERE id = ?", user_id);
        link(scope.db, member_id, user_id, "custom");
        return done();
    }
    if (member.origin != "custom") return invalid("绑定的账号不能修改账号密码");
    if (in_other_company(scope.db, member.user_id, scope.company_id)) return invalid("该账号已加入其他企业，不能修改账号密码");
    if (auto checked = identity::check_credentials(scope.db, username, password, member.user_id); !checked) return checked;
    identity::set_credentials(scope.db, member.user_id, username, password);
    return done();
}

// The telephone must match an existing account's mobile; the link itself goes through
// bind_member_user, which repeats the member checks.
Outcome bind_by_telephone(const Scope& scope, std::string_view member_id, const json& data) {
    const auto telephone = text_field(data, "telephone");
    if (!identity::is_mobile(telephone)) return invalid("请输入正确的手机号码");
    const auto account = identity::find_account(scope.db, identity::AccountField::mobile, telephone);
    if (!account) return invalid("该手机号未注册账号");
    return bind_member_user(scope.db, scope.company_id, member_id, account->id);
}

// The given user_id must equal the linked one. The user link is cleared and the state set to 0,
// while origin and platforms are left as they are.
Outcome unbind(const Scope& scope, std::string_view member_id, const LinkedMember& member, const json& data) {
    if (member.user_id.empty() || text_field(data, "user_id") != member.user_id) return invalid("账号不匹配");
    if (is_self(scope, member_id)) return invalid("不能解除自己的账号");
    scope.db.run("UPDATE members SET user_id = NULL, user_state = 0 WHERE id = ?", member_id);
    return done();
}

// A non-empty subset of "mp" and "pc".
std::optional<json> platforms_of(const json& value) {
    if (!value.is_array() || value.empty()) return std::nullopt;
    json platforms = json::array();
    // Duplicates are dropped and first order kept, e.g. ["pc","mp","pc"] gives ["pc","mp"]; any
    // other value refuses the whole list.
    for (const auto& item : value) {
        if (item != "mp" && item != "pc") return std::nullopt;
        if (std::find(platforms.begin(), platforms.end(), item) == platforms.end()) platforms.push_back(item);
    }
    return platforms;
}

}  // namespace

// Refuses members of other companies as not found, and refuses members already linked.
Outcome check_bindable_member(db::Connection& db, std::string_view company_id, std::string_view member_id) {
    const auto member = find_member(db, company_id, member_id);
    if (!member) return Refusal{"NOT_FOUND", "成员不存在"};
    if (!member->user_id.empty()) return invalid("该成员已绑定账号");
    return done();
}

// A user may be linked to only one member per company; the check looks at every member of the
// company by user id.
Outcome bind_member_user(db::Connection& db, std::string_view company_id, std::string_view member_id, const std::string& user_id) {
    if (auto checked = check_bindable_member(db, company_id, member_id); !checked) return checked;
    if (db.query("SELECT 1 FROM members WHERE user_id = ? AND company_id = ?", user_id, company_id).next()) {
        return invalid("该用户已是本企业成员");
    }
    link(db, member_id, user_id, "bind");
    return done();
}

Outcome update_member_account(const Scope& scope, std::string_view member_id, const json& data) {
    const auto member = account_owner(scope, member_id);
    if (!member) return member.refusal();
    const auto type = text_field(data, "type");
    if (type == "account") return set_account(scope, member_id, *member, data);
    if (type == "bind-by-telephone") return bind_by_telephone(scope, member_id, data);
    if (type == "unbind") return unbind(scope, member_id, *member, data);
    return invalid("不支持的操作类型");
}

// Requires a linked account and a matching user_id. The state must be 0 or 1, and members may not
// disable their own account. Platforms are stored as the deduplicated JSON list.
Outcome save_member_account(const Scope& scope, std::string_view member_id, const json& data) {
    const auto member = account_owner(scope, member_id);
    if (!member) return member.refusal();
    if (member->user_id.empty()) return invalid("请先创建或绑定账号");
    if (text_field(data, "user_id") != member->user_id) return invalid("账号不匹配");
    const auto platforms = platforms_of(data.value("platforms", json()));
    if (!platforms) return invalid("请选择允许登录端");
    const auto state = integer_value(data.value("user_state", json()));
    if (!state || (*state != 0 && *state != 1)) return invalid("账号状态不正确");
    if (*state == 0 && is_self(scope, member_id)) return invalid("不能停用自己的账号");
    scope.db.run("UPDATE members SET user_state = ?, platforms = ? WHERE id = ?", *state, platforms->dump(), member_id);
    return done();
}

}  // namespace cloud::company
