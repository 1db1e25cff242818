// SMS codes and self-registration.
#include <gtest/gtest.h>

#include "cloud/identity/sms.hpp"
#include "cloud_fixture.hpp"

namespace cloud::identity {
namespace {

class RegistrationTest : public testing::CloudFixture {
protected:
    // Sends through uni-id-co with the registration scene and no captcha unless given.
    nlohmann::json send_code(const std::string& mobile, const std::string& scene = "reg-mobile-by-sms", const std::string& captcha = {}) {
        return call_object("uni-id-co", "sendSmsCode", {{"mobile", mobile}, {"scene", scene}, {"captcha", captcha}});
    }

    // A complete registration form with the agreement ticked, leaving password and captcha empty.
    nlohmann::json form(const std::string& mobile, const std::string& code) {
        return {{"companyName", "星辰贸易"},
                {"contact", "王小明"},
                {"password", ""},
                {"mobile", mobile},
                {"captcha", ""},
                {"code", code},
                {"checked", true}};
    }
};

// Registration makes the company, its creator member and its login credentials, which then sign in
// as a user who has not yet confirmed a password.
TEST_F(RegistrationTest, RegistersWithTheSmsCodeAndSignsInWithTheAnsweredCredentials) {
    ASSERT_EQ(send_code("13800138000")["errCode"], 0);
    const auto answer = act("login/register", form("13800138000", sms.last_code["13800138000"]));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    const auto credentials = answer["data"];
    EXPECT_EQ(credentials["mobile"], "13800138000");

    // Signs in with the username and password the register answer returned.
    const auto login = call_object("uni-id-co", "login", {{"username", credentials["username"]}, {"password", credentials["password"]}});
    ASSERT_EQ(login["errCode"], 0);
    EXPECT_EQ(login["passwordConfirmed"], false);
    const auto info = act("user/getUserLoginInfo", {}, login["newToken"]["token"]);
    EXPECT_EQ(info["data"]["companyInfo"]["name"], "星辰贸易");
    EXPECT_EQ(info["data"]["companyInfo"]["role"], "creator");
    EXPECT_EQ(info["data"]["companyInfo"]["member_name"], "王小明");
    // The registered user's company has six fund accounts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM fund_accounts f JOIN members m ON m.company_id = f.company_id WHERE m.user_id = '" +
                    login["uid"].get<std::string>() + "'"),
              6);
    // Once registered, the mobile is reported as taken and a second registration is refused.
    EXPECT_EQ(act("login/checkRegister", {{"type", "mobile"}, {"value", "13800138000"}})["data"], true);
    EXPECT_EQ(act("login/register", form("13800138000", sms.last_code["13800138000"]))["code"], "MOBILE_TAKEN");
}

// Each refused form leaves the users table empty, checked at the end.
TEST_F(RegistrationTest, RefusesWithoutAValidCode) {
    send_code("13800138001");
    // Each form except the empty-code one carries the code for 13800138001.
    const std::string right = sms.last_code["13800138001"];
    const struct {
        const char* name;
        nlohmann::json form;
        const char* code;
    } cases[] = {
        {"agreement cleared",
         [&] {
             auto f = form("13800138001", right);
             f["checked"] = false;
             return f;
         }(),
         "AGREEMENT_REQUIRED"},
        {"short company name",
         [&] {
             auto f = form("13800138001", right);
             f["companyName"] = "星";
             return f;
         }(),
         "INVALID_COMPANY_NAME"},
        {"bad mobile", form("12800138001", right), "INVALID_MOBILE"},
        {"empty code", form("13800138001", ""), "uni-id-sms-code-error"},
        {"code of another scene",
         [&] {
             // A code sent under the bind-mobile scene does not count for registration.
             send_code("13800138002", "bind-mobile-by-sms");
             return form("13800138002", sms.last_code["13800138002"]);
         }(),
         "uni-id-sms-code-error"},
    };
    for (const auto& entry : cases) EXPECT_EQ(act("login/register", entry.form)["code"], entry.code) << entry.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM users"), 0);
}

// Wrong guesses use up a code, a passed lifetime expires it, and resending needs the interval and,
// within the hour, a captcha.
TEST_F(RegistrationTest, SmsCodesAreSingleUseExpiringAndLimitedInAttempts) {
    send_code("13800138003");
    const std::string code = sms.last_code["13800138003"];
    // A wrong guess that can never equal the real code.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int attempt = 0; attempt < sms_attempt_limit; ++attempt) {
        EXPECT_EQ(act("login/register", form("13800138003", wrong))["code"], "uni-id-sms-code-error");
    }
    // After the allowed wrong guesses even the right code is refused.
    EXPECT_EQ(act("login/register", form("13800138003", code))["code"], "uni-id-sms-code-error") << "used up by wrong guesses";

    now += sms_resend_interval_ms;
    // Even a new number needs a captcha after the wait, because the limit is per device, not per
    // mobile.
    EXPECT_EQ(send_code("13800138004")["errCode"], "uni-id-captcha-required") << "the device already asked within the hour";
    set_captcha("send-sms-code", "EF56");
    ASSERT_EQ(send_code("13800138003", "reg-mobile-by-sms", "EF56")["errCode"], 0);
    // The resend issues a new code, so the first one is no longer the one checked.
    ASSERT_NE(sms.last_code["13800138003"], code);
    now += sms_code_lifetime_ms;
    EXPECT_EQ(act("login/register", form("13800138003", sms.last_code["13800138003"]))["code"], "uni-id-sms-code-error") << "expired";
}

// Invalid numbers and scenes are refused first; a repeat send then needs a captcha, and a correct
// captcha only helps once the resend interval has passed.
TEST_F(RegistrationTest, SendingIsRateLimitedAndGuardedByTheCaptcha) {
    // Ten digits are not a mobile number.
    EXPECT_EQ(send_code("1380013800")["errCode"], "uni-id-invalid-mobile");
    EXPECT_EQ(send_code("13800138005", "no-such-scene")["errCode"], "uni-id-invalid-sms-scene");
    ASSERT_EQ(send_code("13800138005")["errCode"], 0);
    EXPECT_EQ(send_code("13800138005")["errCode"], "uni-id-captcha-required");
    set_captcha("send-sms-code", "CD34");
    EXPECT_EQ(send_code("13800138005", "reg-mobile-by-sms", "XX00")["errCode"], "uni-captcha-verify-fail");
    // The captcha is set again before each attempt, as each send is checked against a freshly set
    // one.
    set_captcha("send-sms-code", "CD34");
    // Lower case matches the set captcha, yet the send is still too soon.
    EXPECT_EQ(send_code("13800138005", "reg-mobile-by-sms", "cd34")["errCode"], "uni-id-sms-send-too-frequent");
    now += sms_resend_interval_ms;
    set_captcha("send-sms-code", "CD34");
    EXPECT_EQ(send_code("13800138005", "reg-mobile-by-sms", "cd34")["errCode"], 0);
}

// With a test code set the send answers with the missing-template error and sends nothing, yet
// registering with the fixed code succeeds.
TEST_F(RegistrationTest, TestModeStoresTheFixedCodeAndSendsNothing) {
    services->sms_test_code = "246810";
    EXPECT_EQ(send_code("13800138006")["errCode"], "uni-id-invalid-sms-template-id");
    EXPECT_TRUE(sms.last_code.empty());
    EXPECT_EQ(act("login/register", form("13800138006", "246810"))["code"], 0);
}

}  // namespace
}  // namespace cloud::identity
