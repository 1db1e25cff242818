// The local cloud's command line: usage on --help, and a new password for a
// lost one that ends the account's sessions.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "cloud/app/options.hpp"
#include "cloud/app/password_reset.hpp"
#include "cloud_fixture.hpp"

namespace cloud::testing {
namespace {

// --help is honoured whatever else is given, while --reset-password without a login throws
// std::invalid_argument.
TEST(CommandLine, HelpNeedsNothingElseAndAResetNeedsALogin) {
    EXPECT_TRUE(app::parse_options({"--help"}).help);
    EXPECT_TRUE(app::parse_options({"--data", "d", "--help"}).help);
    EXPECT_EQ(app::parse_options({"--data", "d", "--reset-password", "admin"}).reset_password_login, "admin");
    EXPECT_THROW(app::parse_options({"--data", "d", "--reset-password"}), std::invalid_argument);
    EXPECT_NE(app::usage().find("--reset-password LOGIN"), std::string_view::npos);
}

class PasswordReset : public CloudFixture {
protected:
    nlohmann::json login(const std::string& username, const std::string& password) {
        return call_object("uni-id-co", "login", {{"username", username}, {"password", password}});
    }
};

TEST_F(PasswordReset, PrintsANewPasswordOnceThatSignsInAndEndsTheOldSessions) {
    const auto user = make_user("owner01", "secret123");
    // Checks that the session works before the reset, so the later rejection shows the reset ended
    // it.
    ASSERT_EQ(act("user/getUserInfo", {}, user.token)["code"], 0);

    std::ostringstream printed;
    app::reset_password(*store, "owner01", printed);
    const std::string text = printed.str();
    // The new password is read from between the first ": " and the first newline of the printed
    // text.
    const auto start = text.find(": ") + 2;
    const std::string password = text.substr(start, text.find('\n') - start);
    ASSERT_GE(password.size(), 8u) << text;

    // After the reset the old token and the old password are refused, the printed password signs
    // in, and an unknown login throws std::runtime_error.
    EXPECT_EQ(act("user/getUserInfo", {}, user.token)["code"], "uni-id-check-token-failed");
    EXPECT_EQ(login("owner01", "secret123")["errCode"], "uni-id-password-error");
    const auto signed_in = login("owner01", password);
    EXPECT_EQ(signed_in["errCode"], 0) << signed_in.dump();
    EXPECT_THROW(app::reset_password(*store, "nobody", printed), std::runtime_error);
}

}  // namespace
}  // namespace cloud::testing
