// Signing in with the identity object, the captcha after failures, logout.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <vector>

#include "cloud/app/first_start.hpp"
#include "cloud/identity/login.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud_fixture.hpp"

namespace cloud::identity {
namespace {

// Each test calls the "login" method of the "uni-id-co" cloud object through the fixture and reads
// the JSON answer. The clock value `now`, `session_lifetime_ms`, `failures_before_captcha`,
// `first_delay` and `address_failures_before_captcha` all come from CloudFixture.
class LoginTest : public testing::CloudFixture {
protected:
    nlohmann::json login(const nlohmann::json& params) { return call_object("uni-id-co", "login", params); }
};

TEST_F(LoginTest, SignsInByUserNameMobileOrEmail) {
    const auto user = make_user("Boss01", "secret123", "13912345678");
    store->transaction(
        [&](db::Connection& db) { return db.run("UPDATE users SET email = 'boss@example.com' WHERE id = ?", user.user_id); });
    const nlohmann::json accounts[] = {{{"username", "boss01"}}, {{"mobile", "13912345678"}}, {{"email", "Boss@Example.com"}}};
    // `params` is taken by value, so adding the password changes only the copy and leaves the
    // array as it was.
    for (auto params : accounts) {
        params["password"] = "secret123";
        const auto answer = login(params);
        ASSERT_EQ(answer["errCode"], 0) << params.dump() << answer.dump();
        EXPECT_EQ(answer["uid"], user.user_id);
        EXPECT_EQ(answer["passwordConfirmed"], true);
        EXPECT_EQ(answer["newToken"]["tokenExpired"], now + session_lifetime_ms);
        const std::string token = answer["newToken"]["token"];
        // The token issued at login must work at once for a signed-in action.
        EXPECT_EQ(act("user/getUserInfo", {}, token)["data"]["_id"], user.user_id);
    }
    // After three logins, no row of user_tokens may hold a value starting with "ust-".
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_tokens WHERE token_hash LIKE 'ust-%'"), 0) << "tokens are stored only as hashes";
}

// The first-start admin signs in with its printed password and counts as confirmed. A password
// change sent without the old one is refused with PASSWORD_ALREADY_SET, and the printed password
// keeps working.
TEST_F(LoginTest, ThePrintedFirstPasswordIsChangedOnlyWithItself) {
    const auto admin = app::prepare_first_start(*services);
    ASSERT_TRUE(admin);
    const auto answer = login({{"username", admin->username}, {"password", admin->password}});
    ASSERT_EQ(answer["errCode"], 0) << answer.dump();
    EXPECT_EQ(answer["passwordConfirmed"], true);
    const std::string token = answer["newToken"]["token"];
    EXPECT_EQ(act("user/getUserAccount", {}, token)["data"]["password_confirmed"], true);
    const auto without_old = act("user/updateUserAccount", {{"type", "password"}, {"data", {{"password", "other123"}}}}, token);
    EXPECT_EQ(without_old["code"], "PASSWORD_ALREADY_SET");
    EXPECT_EQ(login({{"username", admin->username}, {"password", admin->password}})["errCode"], 0) << "the printed password still holds";
}

// A missing password answers the invalid-username code, not the password error.
TEST_F(LoginTest, AnswersTheIdentityCodes) {
    make_user("clerk01");
    EXPECT_EQ(login({{"username", "nobody"}, {"password", "secret123"}})["errCode"], "uni-id-account-not-exists");
    EXPECT_EQ(login({{"username", "clerk01"}, {"password", "wrong123"}})["errCode"], "uni-id-password-error");
    EXPECT_EQ(login({{"username", "clerk01"}})["errCode"], "uni-id-invalid-username");
}

// Once the failures reach the threshold, even the right password is held back until a captcha is
// answered.
TEST_F(LoginTest, RequiresACaptchaAfterRepeatedFailures) {
    make_user("clerk02");
    for (int i = 0; i < failures_before_captcha; ++i) login({{"username", "clerk02"}, {"password", "wrong123"}});
    EXPECT_EQ(login({{"username", "clerk02"}, {"password", "secret123"}})["errCode"], "uni-id-captcha-required");

    set_captcha("login-by-pwd", "AB12");
    EXPECT_EQ(login({{"username", "clerk02"}, {"password", "secret123"}, {"captcha", "ZZ99"}})["errCode"], "uni-captcha-verify-fail");
    EXPECT_EQ(login({{"username", "clerk02"}, {"password", "secret123"}, {"captcha", "ab12"}})["errCode"], "uni-captcha-verify-fail")
        << "a captcha is checked once, also when the answer was wrong";

    set_captcha("login-by-pwd", "AB12");
    EXPECT_EQ(login({{"username", "clerk02"}, {"password", "secret123"}, {"captcha", "ab12"}})["errCode"], 0);
    EXPECT_EQ(login({{"username", "clerk02"}, {"password", "secret123"}})["errCode"], 0) << "success clears the failures";
}

// 64 threads log in at once with a wrong password. Exactly `failures_before_captcha` of them may
// reach the password check, so counting the failure and checking the limit must happen as one
// step. Every other attempt must be answered with captcha-required.
TEST_F(LoginTest, ConcurrentWrongPasswordsGetOnlyTheAllowedChecks) {
    make_user("clerk05");
    std::vector<std::future<nlohmann::json>> attempts;
    for (int i = 0; i < 64; ++i) {
        attempts.push_back(std::async(std::launch::async, [this] { return login({{"username", "clerk05"}, {"password", "wrong123"}}); }));
    }
    std::map<std::string, int> codes;
    for (auto& attempt : attempts) ++codes[attempt.get()["errCode"].get<std::string>()];
    EXPECT_EQ(codes["uni-id-password-error"], failures_before_captcha) << "one password check per allowed failure";
    EXPECT_EQ(codes["uni-id-captcha-required"], 64 - failures_before_captcha);
}

TEST_F(LoginTest, PastTheThresholdEachFailureWaitsLonger) {
    std::vector<std::chrono::milliseconds> waits;
    // The test replaces the wait with a recorder, so no real time passes.
    services->pause = [&](std::chrono::milliseconds wait) { waits.push_back(wait); };
    make_user("clerk06");
    for (int i = 0; i < failures_before_captcha + 3; ++i) {
        // A fresh captcha is set and answered correctly each round, so every attempt gets past the
        // captcha and fails on the password.
        set_captcha("login-by-pwd", "AB12");
        login({{"username", "clerk06"}, {"password", "wrong123"}, {"captcha", "AB12"}});
    }
    using std::chrono::milliseconds;
    // The expected waits are 0, 0 and 0, then the delay doubles each time: first_delay, 2×, 4×.
    EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds{0}, milliseconds{0}, milliseconds{0}, first_delay, 2 * first_delay,
                                                4 * first_delay}));
}

TEST_F(LoginTest, ManyFailuresFromOneAddressDemandTheCaptchaForAnyAccount) {
    make_user("clerk07");
    // Each failure uses a different account name that does not exist, so only the per-address
    // count can reach its limit.
    for (int i = 0; i < address_failures_before_captcha; ++i) {
        login({{"username", "nobody" + std::to_string(i)}, {"password", "wrong123"}});
    }
    EXPECT_EQ(login({{"username", "clerk07"}, {"password", "secret123"}})["errCode"], "uni-id-captcha-required");
}

TEST_F(LoginTest, CaptchasExpire) {
    make_user("clerk03");
    for (int i = 0; i < failures_before_captcha; ++i) login({{"username", "clerk03"}, {"password", "wrong123"}});
    set_captcha("login-by-pwd", "AB12");
    // The clock moves forward 300000 ms (5 × 60 × 1000), and the correct answer is then refused,
    // so a captcha lives at most that long.
    now += 5 * 60 * 1000;
    EXPECT_EQ(login({{"username", "clerk03"}, {"password", "secret123"}, {"captcha", "AB12"}})["errCode"], "uni-captcha-verify-fail");
}

TEST_F(LoginTest, TheCaptchaObjectAnswersAnImage) {
    const auto answer = call_object("uni-captcha-co", "getImageCaptcha", {{"scene", "login-by-pwd"}});
    EXPECT_EQ(answer["errCode"], 0);
    // `rfind(prefix, 0) == 0` holds only when the string starts with the PNG data-URL prefix.
    EXPECT_EQ(answer["captchaBase64"].get<std::string>().rfind("data:image/png;base64,", 0), 0u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM captchas WHERE scene = 'login-by-pwd'"), 1);
}

TEST_F(LoginTest, LogoutEndsTheSession) {
    const auto user = make_user("clerk04");
    EXPECT_EQ(call_object("uni-id-co", "logout", {}, user.token)["errCode"], 0);
    EXPECT_EQ(act("user/getUserInfo", {}, user.token)["code"], "uni-id-check-token-failed");
    // A second logout with the same token fails the token check, so logout ends the token for
    // good.
    EXPECT_EQ(call_object("uni-id-co", "logout", {}, user.token)["errCode"], "uni-id-check-token-failed");
}

}  // namespace
}  // namespace cloud::identity
