// The account popover's modes through "user/updateUserAccount".
#include <gtest/gtest.h>

#include "cloud_fixture.hpp"

namespace cloud::identity {
namespace {

using testing::SignedInUser;

// Wraps the account change action, the account reader, and a username-and-password login; signs_in
// is true only when the login answers errCode 0.
class AccountChangesTest : public testing::CloudFixture {
protected:
    nlohmann::json change(const SignedInUser& user, const std::string& type, const nlohmann::json& data) {
        return act("user/updateUserAccount", {{"type", type}, {"data", data}}, user.token);
    }
    nlohmann::json account(const SignedInUser& user) { return act("user/getUserAccount", {}, user.token)["data"]; }
    bool signs_in(const std::string& username, const std::string& password) {
        return call_object("uni-id-co", "login", {{"username", username}, {"password", password}})["errCode"] == 0;
    }
};

TEST_F(AccountChangesTest, ChangesNicknameAvatarAndPasswordWithTheOldOne) {
    const auto user = make_user("owner20");
    EXPECT_EQ(change(user, "nickname", {{"nickname", "小王"}})["code"], 0);
    // A two-character nickname passed; a one-character one is refused.
    EXPECT_EQ(change(user, "nickname", {{"nickname", "王"}})["code"], "INVALID_NICKNAME");
    EXPECT_EQ(change(user, "avatar", {{"avatar", "https://127.0.0.1:8791/cloud-file/a.png"}})["code"], 0);
    EXPECT_EQ(account(user)["nickname"], "小王");
    EXPECT_EQ(account(user)["avatar"], "https://127.0.0.1:8791/cloud-file/a.png");

    // A wrong old password is refused before the new one is checked.
    EXPECT_EQ(change(user, "reset-password", {{"oldPassword", "wrong123"}, {"password", "better456"}})["code"], "uni-id-password-error");
    // With the right old password, a too-short new one is still refused.
    EXPECT_EQ(change(user, "reset-password", {{"oldPassword", "secret123"}, {"password", "short"}})["code"], "INVALID_PASSWORD");
    // The plain password mode is only for accounts that have none, and the fixture user already
    // has one.
    EXPECT_EQ(change(user, "password", {{"password", "better456"}})["code"], "PASSWORD_ALREADY_SET") << "a set password needs the old one";
    EXPECT_EQ(change(user, "reset-password", {{"oldPassword", "secret123"}, {"password", "better456"}})["code"], 0);
    // After the change only the new password signs in, and the old one is refused.
    EXPECT_TRUE(signs_in("owner20", "better456"));
    EXPECT_FALSE(signs_in("owner20", "secret123"));
    // An unknown mode is refused by its own code.
    EXPECT_EQ(change(user, "bogus", {})["code"], "INVALID_TYPE");
}

TEST_F(AccountChangesTest, ANewPasswordEndsEveryOtherSessionAndKeepsTheCallers) {
    const auto user = make_user("owner23");
    // Two more sessions of the same user, made by signing in twice with the fixture's default
    // password.
    const std::string other = call_object("uni-id-co", "login", {{"username", "owner23"}, {"password", "secret123"}})["newToken"]["token"];
    const std::string third = call_object("uni-id-co", "login", {{"username", "owner23"}, {"password", "secret123"}})["newToken"]["token"];
    const auto stranger = make_user("owner24");

    EXPECT_EQ(change(user, "reset-password", {{"oldPassword", "secret123"}, {"password", "better456"}})["code"], 0);
    // The session that changed the password stays valid.
    EXPECT_EQ(act("user/getUserInfo", {}, user.token)["code"], 0) << "the caller's session stays";
    // Both other sessions of the same user are ended.
    for (const auto& token : {other, third}) EXPECT_EQ(act("user/getUserInfo", {}, token)["code"], "uni-id-check-token-failed");
    // Sessions of other accounts are left alone.
    EXPECT_EQ(act("user/getUserInfo", {}, stranger.token)["code"], 0) << "other accounts keep theirs";
}

TEST_F(AccountChangesTest, SetsTheAccountOfARegisteredUserOnce) {
    // The test SMS sender records the code it sent, which registration then uses.
    call_object("uni-id-co", "sendSmsCode", {{"mobile", "13600136000"}, {"scene", "reg-mobile-by-sms"}});
    const auto registered = act("login/register", {{"companyName", "小店"},
                                                   {"contact", "李四"},
                                                   {"mobile", "13600136000"},
                                                   {"code", sms.last_code["13600136000"]},
                                                   {"checked", true}})["data"];
    // Registration answers a generated password, used here to sign in by mobile.
    const auto login = call_object("uni-id-co", "login", {{"mobile", "13600136000"}, {"password", registered["password"]}});
    const SignedInUser user{login["uid"], login["newToken"]["token"], ""};
    // Takes the name the uppercase case must collide with.
    make_user("taken21");

    // The first four break the username rule; the last collides with taken21 despite its case, so
    // the taken check ignores case.
    const struct {
        const char* username;
        const char* code;
    } refused[] = {{"ab", "INVALID_USERNAME"},
                   {"9lives", "INVALID_USERNAME"},
                   {"myAdmin1", "INVALID_USERNAME"},
                   {"superuser", "INVALID_USERNAME"},
                   {"TAKEN21", "USERNAME_TAKEN"}};
    for (const auto& entry : refused) {
        EXPECT_EQ(change(user, "account", {{"username", entry.username}, {"password", "mine123"}})["code"], entry.code) << entry.username;
    }
    // checkUserName answers true when the name is already in use.
    EXPECT_EQ(act("user/checkUserName", {{"type", "username"}, {"value", "taken21"}}, user.token)["data"], true);
    EXPECT_EQ(act("user/checkUserName", {{"type", "username"}, {"value", "lisi2024"}}, user.token)["data"], false);
    // A valid, free name is accepted, and with it a password.
    EXPECT_EQ(change(user, "account", {{"username", "lisi2024"}, {"password", "mine123"}})["code"], 0);
    // Setting the account marks both the username and the password as confirmed.
    EXPECT_EQ(account(user)["username_confirmed"], true);
    EXPECT_EQ(account(user)["password_confirmed"], true);
    EXPECT_TRUE(signs_in("lisi2024", "mine123"));
    // The account mode works once; after a username is set, another is refused.
    EXPECT_EQ(change(user, "account", {{"username", "lisi2025"}, {"password", "mine123"}})["code"], "ACCOUNT_ALREADY_SET");
}

TEST_F(AccountChangesTest, BindsAMobileWithItsSmsCode) {
    const auto user = make_user("owner22");
    // A second user who already holds the mobile number.
    make_user("owner23", "secret123", "13500135001");
    // A mobile bound to another account is refused before any SMS code is checked, so a made-up
    // code is enough.
    EXPECT_EQ(change(user, "mobile", {{"mobile", "13500135001"}, {"code", "123456"}})["code"], "MOBILE_TAKEN");
    call_object("uni-id-co", "sendSmsCode", {{"mobile", "13500135000"}, {"scene", "bind-mobile-by-sms"}});
    // A wrong code is refused even after a code was sent.
    EXPECT_EQ(change(user, "mobile", {{"mobile", "13500135000"}, {"code", "wrong"}})["code"], "uni-id-sms-code-error");
    EXPECT_EQ(change(user, "mobile", {{"mobile", "13500135000"}, {"code", sms.last_code["13500135000"]}})["code"], 0);
    EXPECT_EQ(account(user)["mobile"], "13500135000");
    // Binding through the SMS code also marks the mobile as confirmed.
    EXPECT_EQ(account(user)["mobile_confirmed"], true);
}

}  // namespace
}  // namespace cloud::identity
