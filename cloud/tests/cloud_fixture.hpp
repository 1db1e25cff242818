#pragma once
// A local cloud's core over a fresh data folder, with a clock the test moves
// and an SMS sender that records instead of printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/actions/areas.hpp"
#include "cloud/actions/dispatch.hpp"
#include "cloud/db/store.hpp"
#include "cloud/functions/platform_objects.hpp"
#include "cloud/services.hpp"

namespace cloud::testing {

class RecordingSmsSender : public identity::SmsSender {
public:
    void send(const std::string& mobile, const std::string&, const std::string& code) override { last_code[mobile] = code; }
    std::map<std::string, std::string> last_code;
};

struct SignedInUser {
    std::string user_id;
    std::string token;
    std::string company_id;
};

// The rows of a list answer, whether a plain list or {data, total}.
inline nlohmann::json rows(const nlohmann::json& answer) {
    const auto& data = answer["data"];
    return data.is_object() ? data.value("data", nlohmann::json::array()) : data;
}

class CloudFixture : public ::testing::Test {
protected:
    CloudFixture();
    ~CloudFixture() override;

    // Runs an action as the client library would send it.
    nlohmann::json act(const std::string& action, const nlohmann::json& data, const std::string& token = {},
                       const std::string& company_id = {});
    // Calls a method of a cloud object ("uni-id-co", "uni-captcha-co").
    nlohmann::json call_object(const std::string& name, const std::string& method, const nlohmann::json& params,
                               const std::string& token = {});

    // A user with a password, signed in, and their own company as creator.
    SignedInUser make_user(const std::string& username, const std::string& password = "secret123", const std::string& mobile = {});
    // Adds `user` to `company_id` with a role and member-level codes.
    void add_member(const SignedInUser& user, const std::string& company_id, const std::string& role,
                    const nlohmann::json& permissions = nlohmann::json::array(), const nlohmann::json& role_ids = nlohmann::json::array());
    // Sets the answer of the pending captcha of the test device.
    void set_captcha(const std::string& scene, const std::string& answer);

    std::int64_t count(const std::string& sql);

    std::filesystem::path data_dir;
    std::unique_ptr<db::Store> store;
    std::int64_t now = 1'800'000'000'000;
    RecordingSmsSender sms;
    std::unique_ptr<Services> services;
    actions::Registry registry;
    static constexpr const char* device = "dev-test";
};

}  // namespace cloud::testing
