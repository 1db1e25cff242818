#pragma once
// SMS verification codes: random, single-use, expiring, rate-limited, and
// sent through a pluggable sender.
#include <cstdint>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::identity {

class SmsSender {
public:
    virtual ~SmsSender() = default;
    virtual void send(const std::string& mobile, const std::string& scene, const std::string& code) = 0;
};

// The local default: there is no SMS gateway here, so the code is printed on
// the local cloud's console for whoever runs it.
class ConsoleSmsSender : public SmsSender {
public:
    void send(const std::string& mobile, const std::string& scene, const std::string& code) override;
};

inline constexpr std::int64_t sms_code_lifetime_ms = 10 * 60 * 1000;
inline constexpr std::int64_t sms_resend_interval_ms = 60 * 1000;
inline constexpr int sms_daily_limit = 10;
inline constexpr int sms_attempt_limit = 5;

enum class SmsSendStatus { sent, test_mode, invalid_mobile, invalid_scene, captcha_required, captcha_failed, too_frequent };

struct SmsRequest {
    std::string mobile;
    std::string scene;
    std::string captcha;
    std::string device_id;
};

// `test_code` non-empty turns on test mode: that fixed code is stored instead
// of a random one and nothing is sent.
SmsSendStatus send_sms_code(db::Connection& db, SmsSender& sender, const SmsRequest& request, const std::string& test_code,
                            std::int64_t now_ms);

bool consume_sms_code(db::Connection& db, const std::string& mobile, const std::string& scene, const std::string& code,
                      std::int64_t now_ms);

}  // namespace cloud::identity
