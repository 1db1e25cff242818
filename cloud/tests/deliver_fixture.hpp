#pragma once
// A company with a customer, goods and a sales order to deliver, the
// delivery actions wired to a recording logistics platform, a sender
// address and an express template.
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/logistics/platform.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {

// Issues waybills numbered per carrier, answering a repeated `requestId`
// with the waybills it issued for it; records every call and the codes it
// issued and cancelled; refuses on demand, answers late (issues, then
// reports no answer, as after the cloud's time-out), or holds the calls of
// one operation until released.
class RecordingPlatform : public logistics::Platform {
public:
    Result<nlohmann::json> post(std::string_view operation, const nlohmann::json& body) override;

    std::vector<std::pair<std::string, nlohmann::json>> calls_of(std::string_view operation);
    std::size_t count(std::string_view operation) { return calls_of(operation).size(); }
    std::set<std::string> issued();
    std::set<std::string> cancelled();

    // Holds every call of `operation` until release().
    void hold(std::string operation);
    // Waits until `calls` calls are held.
    void wait_held(int calls);
    void release();

    std::string refusal;
    bool late = false;

private:
    Result<nlohmann::json> answer(std::string_view operation, const nlohmann::json& body);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string held_;
    int holding_ = 0;
    std::vector<std::pair<std::string, nlohmann::json>> calls_;
    std::map<std::string, nlohmann::json> answered_;
    std::set<std::string> issued_;
    std::set<std::string> cancelled_;
};

inline constexpr const char* platform_token_text = "CN-TOKEN-SECRET-5150";
inline constexpr const char* app_key = "123456";

class DeliverFixture : public TradingFixture {
protected:
    DeliverFixture();

    nlohmann::json as(const SignedInUser& user, const std::string& action, const nlohmann::json& data) {
        return act(action, data, user.token, owner.company_id);
    }
    // A member of the owner's company with `codes`.
    SignedInUser hire(const std::string& name, const nlohmann::json& codes);

    static nlohmann::json receiver();
    // A document entered by hand as `user`; its id.
    std::string hand_entry(const SignedInUser& user, nlohmann::json changes = nlohmann::json::object());
    // An approved sales order; its id.
    std::string sales_order();
    std::string approved_deliver();
    void set_state(const std::string& id, int state);
    void authorise(const std::string& token = platform_token_text);
    nlohmann::json deploy(const SignedInUser& user, const std::string& id, bool again = false);

    RecordingPlatform platform;
    crypto::SecretBox keys;
    std::string sender_id;
    std::string template_id;
};

}  // namespace cloud::testing
