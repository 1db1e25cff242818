// Members' login accounts: created by the administrator or bound, changed
// only where no one else relies on them, and counted at sign-in only while
// the member and its account may use the desktop client.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Every helper acts as the owner in the owner's company; gtest builds a fresh fixture, and so a
// fresh owner "owner01", for each test.
class MemberAccountsTest : public CloudFixture {
protected:
    MemberAccountsTest() : owner(make_user("owner01")) {}

    json as_owner(const std::string& action, const json& data) { return act(action, data, owner.token, owner.company_id); }
    // An empty id makes the save create a member, and the data field of the answer is read as the
    // new member's id. The default telephone is reused, so tests that need a second member pass
    // another number such as 13800000002.
    std::string new_member(const std::string& telephone = "13800000001") {
        return as_owner("organization/member/save", {{"id", ""}, {"data", {{"name", "店员"}, {"telephone", telephone}}}})["data"];
    }
    // The type field in data picks the change: "account" sets a custom username and password,
    // "bind-by-telephone" links an existing account, and "unbind" drops the link.
    json update(const std::string& member, const json& data) {
        return as_owner("organization/member/updateAccount", {{"id", member}, {"data", data}});
    }
    // Sets the linked account's user_id, user_state and allowed platforms; the tests use "mp" for
    // the mobile client and "pc" for the desktop one.
    json save_account(const std::string& member, const json& data) {
        return as_owner("organization/member/saveAccount", {{"id", member}, {"data", data}});
    }
    json detail(const std::string& member) { return as_owner("organization/member/detail", {{"id", member}})["data"]; }
    // Signs in through the uni-id-co login call without a token; the answer carries errCode,
    // errMsg and, on success, newToken.token.
    json sign_in(const std::string& username, const std::string& password) {
        return call_object("uni-id-co", "login", {{"username", username}, {"password", password}});
    }

    SignedInUser owner;
};

// Each refused entry is checked by its message alone: a too short name, a name starting with
// admin, a name already used by the owner, and a password too short.
TEST_F(MemberAccountsTest, CreatesACustomAccountWithACheckedFreeName) {
    const auto member = new_member();
    const struct {
        const char* username;
        const char* password;
        const char* message;
    } refused[] = {
        {"ab", "pass123", "账号格式不正确(字母+数字组合)"},
        {"admin1", "pass123", "账号格式不正确(字母+数字组合)"},
        {"owner01", "pass123", "校验失败, 请换一个账号"},
        {"clerk01", "123", "密码格式不正确(字母、数字、特殊字符组合)"},
    };
    for (const auto& entry : refused) {
        EXPECT_EQ(update(member, {{"type", "account"}, {"username", entry.username}, {"password", entry.password}})["message"],
                  entry.message)
            << entry.username;
    }
    // The valid account must not echo the password, must show as custom with state 1 and the
    // default platforms ["mp"], and must not expose a password field in the detail.
    const auto answer = update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(answer.dump().find("pass123"), std::string::npos);
    const auto linked = detail(member);
    EXPECT_EQ(linked["user_name"], "clerk01");
    EXPECT_EQ(linked["user_origin"], "custom");
    EXPECT_EQ(linked["user_state"], 1);
    EXPECT_EQ(linked["platforms"], json({"mp"}));
    EXPECT_EQ(linked.dump().find("password"), std::string::npos);
    // The plain password must not appear inside any stored password_hash.
    EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE password_hash LIKE '%pass123%'"), 0);
}

TEST_F(MemberAccountsTest, ResetsOnlyACustomAccountNoOtherCompanyShares) {
    const auto member = new_member();
    update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    const std::string user_id = detail(member)["user_id"];
    // The desktop platform is granted first, because a sign-in with only "mp" is refused (see
    // RefusesTheSignInOfAMemberKeptOutAndSaysWhy).
    save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"pc"}}});
    const std::string old_token = sign_in("clerk01", "pass123")["newToken"]["token"];

    const auto changed = update(member, {{"type", "account"}, {"username", "clerk02"}, {"password", "word456"}});
    EXPECT_EQ(changed["code"], 0) << changed.dump();
    // Changing the credentials makes the earlier session token fail the token check.
    EXPECT_EQ(act("user/getUserInfo", json::object(), old_token)["code"], "uni-id-check-token-failed");
    EXPECT_EQ(sign_in("clerk02", "word456")["errCode"], 0);

    const auto other = make_user("other01");
    // A second membership of the same account in another company is written straight into members,
    // so the account is now shared and can no longer be reset from here.
    store->transaction([&](db::Connection& db) {
        return db.run("INSERT INTO members(id, company_id, user_id, name, create_time) VALUES ('shared', ?, ?, '兼职', 0)",
                      other.company_id, user_id);
    });
    EXPECT_EQ(update(member, {{"type", "account"}, {"username", "clerk03"}, {"password", "word789"}})["message"],
              "该账号已加入其他企业，不能修改账号密码");

    // A bound account keeps its own credentials: the change is refused and the old username and
    // password still sign in.
    const auto bound = new_member("13800000002");
    const auto mobile_user = make_user("mobile01", "secret123", "13900000009");
    EXPECT_EQ(update(bound, {{"type", "bind-by-telephone"}, {"telephone", "13900000009"}})["code"], 0);
    EXPECT_EQ(update(bound, {{"type", "account"}, {"username", "mobile02"}, {"password", "word456"}})["message"],
              "绑定的账号不能修改账号密码");
    EXPECT_EQ(sign_in("mobile01", "secret123")["errCode"], 0);
}

TEST_F(MemberAccountsTest, BindsAndUnbindsExistingAccounts) {
    const auto member = new_member();
    const auto taken = new_member("13800000002");
    const auto phone_user = make_user("phone01", "secret123", "13900000001");
    const auto insider = make_user("insider01", "secret123", "13900000002");
    add_member(insider, owner.company_id, "user");
    const struct {
        const char* name;
        std::string member;
        const char* telephone;
        const char* message;  // empty: bound
    } cases[] = {
        {"not a mobile", member, "123", "请输入正确的手机号码"},
        {"no account", member, "13900000008", "该手机号未注册账号"},
        {"already a member here", member, "13900000002", "该用户已是本企业成员"},
        {"an account-less member", member, "13900000001", ""},
        {"a member with an account", member, "13900000001", "该成员已绑定账号"},
    };
    // The cases run in order on the same member, so the fourth one binds phone01 and the fifth
    // then finds the member already bound.
    for (const auto& entry : cases) {
        const auto answer = update(entry.member, {{"type", "bind-by-telephone"}, {"telephone", entry.telephone}});
        if (*entry.message) {
            EXPECT_EQ(answer["message"], entry.message) << entry.name;
        } else {
            EXPECT_EQ(answer["code"], 0) << entry.name << ": " << answer.dump();
        }
    }
    EXPECT_EQ(detail(member)["user_origin"], "bind");
    EXPECT_EQ(detail(member)["user_id"], phone_user.user_id);
    // phone01 is now a member of this company through the first member, so it cannot be bound to a
    // second member here.
    EXPECT_EQ(update(taken, {{"type", "bind-by-telephone"}, {"telephone", "13900000001"}})["message"], "该用户已是本企业成员");

    // Unbinding needs the user_id of the account that is actually linked; insider is a member but
    // not this one's account. A successful unbind clears user_id and sets user_state to 0.
    EXPECT_EQ(update(member, {{"type", "unbind"}, {"user_id", insider.user_id}, {"user_state", 0}})["message"], "账号不匹配");
    EXPECT_EQ(update(member, {{"type", "unbind"}, {"user_id", phone_user.user_id}, {"user_state", 0}})["code"], 0);
    EXPECT_EQ(detail(member)["user_id"], "");
    EXPECT_EQ(detail(member)["user_state"], 0);
}

TEST_F(MemberAccountsTest, SavesPlatformsAndStateOfTheLinkedAccountOnly) {
    const auto member = new_member();
    // With no linked account yet, the save is refused before its data is checked.
    EXPECT_EQ(save_account(member, {{"user_id", ""}, {"user_state", 1}, {"platforms", {"pc"}}})["message"], "请先创建或绑定账号");
    update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    const std::string user_id = detail(member)["user_id"];
    const struct {
        const char* name;
        json data;
        const char* message;
    } refused[] = {
        {"another user", {{"user_id", owner.user_id}, {"user_state", 1}, {"platforms", {"pc"}}}, "账号不匹配"},
        {"no platform", {{"user_id", user_id}, {"user_state", 1}, {"platforms", json::array()}}, "请选择允许登录端"},
        {"an unknown platform", {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"tv"}}}, "请选择允许登录端"},
        {"an unknown state", {{"user_id", user_id}, {"user_state", 2}, {"platforms", {"pc"}}}, "账号状态不正确"},
    };
    // The refusals cover a user_id that is not the linked one, an empty or unknown platform list
    // and a user_state outside 0 and 1.
    for (const auto& entry : refused) EXPECT_EQ(save_account(member, entry.data)["message"], entry.message) << entry.name;
    // user_origin in the data is not taken from the client: the account made through "account"
    // stays custom.
    EXPECT_EQ(save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"mp", "pc"}}, {"user_origin", "bind"}})["code"],
              0);
    EXPECT_EQ(detail(member)["platforms"], json({"mp", "pc"}));
    EXPECT_EQ(detail(member)["user_origin"], "custom");
}

TEST_F(MemberAccountsTest, SignInCountsOnlyMembersAllowedOnTheDesktop) {
    const auto member = new_member();
    update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    const std::string user_id = detail(member)["user_id"];
    save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"pc"}}});
    const std::string token = sign_in("clerk01", "pass123")["newToken"]["token"];
    // Checks that the company list of the signed-in user and a getCompany call in the owner's
    // company agree, and returns whether the member is counted.
    const auto in_company = [&] {
        const auto listed = act("user/getUserCompanys", json::object(), token)["data"];
        const bool counted = act("company/getCompany", json::object(), token, owner.company_id)["code"] == 0;
        EXPECT_EQ(counted, !listed.empty());
        return counted;
    };
    EXPECT_TRUE(in_company());
    // Each switch is undone before the next one, so each refusal comes from a single cause: mobile
    // only, account off, then member state 0.
    save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"mp"}}});
    EXPECT_FALSE(in_company()) << "only the mobile client is allowed";
    save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"pc"}}});
    EXPECT_TRUE(in_company());
    save_account(member, {{"user_id", user_id}, {"user_state", 0}, {"platforms", {"pc"}}});
    EXPECT_FALSE(in_company()) << "account switched off";
    save_account(member, {{"user_id", user_id}, {"user_state", 1}, {"platforms", {"pc"}}});
    as_owner("organization/member/save", {{"id", member}, {"data", {{"state", 0}}}});
    EXPECT_FALSE(in_company()) << "member disabled";
    // A disabled member is refused with the company-member error code, not an empty result.
    EXPECT_EQ(act("company/getCompany", json::object(), token, owner.company_id)["code"], "uni-id-company-member-failed");

    // Even with its account switched off and no platforms, the creator's own membership still lets
    // it call getCompany.
    store->transaction([&](db::Connection& db) {
        return db.run("UPDATE members SET user_state = 0, platforms = '[]' WHERE role = 'creator' AND company_id = ?", owner.company_id);
    });
    EXPECT_EQ(as_owner("company/getCompany", json::object())["code"], 0) << "the creator always";
}

TEST_F(MemberAccountsTest, RefusesTheSignInOfAMemberKeptOutAndSaysWhy) {
    const auto member = new_member();
    update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    const std::string user_id = detail(member)["user_id"];
    // Rewrites the linked account's state and platforms; it does not undo a member disable or
    // delete.
    const auto allow = [&](int user_state, const json& platforms) {
        save_account(member, {{"user_id", user_id}, {"user_state", user_state}, {"platforms", platforms}});
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {"desktop not allowed", [&] { allow(1, {"mp"}); }, "该账号未获准登录电脑端，请联系管理员"},
        {"account switched off",
         [&] {
             allow(0, {"mp", "pc"});
         },
         "该登录账号已停用，无法登录，请联系管理员"},
        {"member disabled",
         [&] {
             allow(1, {"pc"});
             as_owner("organization/member/save", {{"id", member}, {"data", {{"state", 0}}}});
         },
         "该成员已被禁用，无法登录，请联系管理员"},
        {"member deleted",
         [&] {
             as_owner("organization/member/delete", {{"ids", {member}}});
         },
         "该账号已不是任何商户的成员，无法登录"},
    };
    // The arrange steps add up: the third re-enables the account but disables the member, and the
    // fourth deletes the member, so each case needs the ones before it. All share one errCode and
    // differ only in errMsg.
    const auto tokens_before = count("SELECT COUNT(*) FROM user_tokens");
    for (const auto& entry : cases) {
        entry.arrange();
        const auto answer = sign_in("clerk01", "pass123");
        EXPECT_EQ(answer["errCode"], "uni-id-account-banned") << entry.name;
        EXPECT_EQ(answer["errMsg"], entry.message) << entry.name;
    }
    // No token row is added for any refused sign-in.
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_tokens"), tokens_before) << "no session for a refused sign-in";
    // With a wrong password the answer is the password error, so the reason for a ban is given
    // only once the password is right.
    EXPECT_EQ(sign_in("clerk01", "wrong123")["errCode"], "uni-id-password-error") << "the reason only with the right password";
}

TEST_F(MemberAccountsTest, AMemberWithOneCompanyOpenSignsIn) {
    const auto member = new_member();
    update(member, {{"type", "account"}, {"username", "clerk01"}, {"password", "pass123"}});
    const std::string user_id = detail(member)["user_id"];
    const auto other = make_user("other01");
    // The account keeps its default mobile-only platforms here and gets a second membership in
    // another company; the sign-in is expected to succeed through that other membership.
    store->transaction([&](db::Connection& db) {
        return db.run("INSERT INTO members(id, company_id, user_id, name, create_time) VALUES ('second', ?, ?, '兼职', 1)",
                      other.company_id, user_id);
    });
    EXPECT_EQ(sign_in("clerk01", "pass123")["errCode"], 0) << "the mobile-only membership here does not keep the other out";
}

TEST_F(MemberAccountsTest, BindsWhoScansAnAdministratorsInvitation) {
    const auto member = new_member();
    const auto clerk = make_user("clerk01");
    add_member(clerk, owner.company_id, "user");
    // Asks, as the given user, for a "mbbind" scene QR code in the owner's company that names the
    // member to bind.
    const auto offer = [&](const SignedInUser& by, const std::string& id) {
        return act("common/createSceneQrCode", {{"scene", "mbbind"}, {"data", {{"memberId", id}}}}, by.token, owner.company_id);
    };
    // A plain member may not offer the code, and an unknown member id is refused with a not-found
    // message.
    EXPECT_EQ(offer(clerk, member)["code"], "PERMISSION_DENIED");
    EXPECT_EQ(offer(owner, "nobody")["message"], "成员不存在");
    const std::string scene = offer(owner, member)["data"]["sceneId"];
    // Someone already in the company cannot take the offer; a fresh user can, and becomes the
    // member's account. Once bound, the member cannot be offered again.
    EXPECT_EQ(act("common/completeScene", {{"sceneId", scene}, {"data", json::object()}}, clerk.token)["message"], "该用户已是本企业成员");
    const auto scanner = make_user("scanner01");
    EXPECT_EQ(act("common/completeScene", {{"sceneId", scene}, {"data", json::object()}}, scanner.token)["code"], 0);
    EXPECT_EQ(detail(member)["user_id"], scanner.user_id);
    EXPECT_EQ(offer(owner, member)["message"], "该成员已绑定账号");
}

}  // namespace
}  // namespace cloud::testing
