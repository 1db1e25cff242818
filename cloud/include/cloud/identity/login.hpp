#pragma once
// Sign-in by user name, mobile or e-mail and password. After repeated
// failures for an account an image captcha of scene "login-by-pwd" is
// required.
#include <nlohmann/json.hpp>

#include "cloud/services.hpp"

namespace cloud::identity {

inline constexpr int failures_before_captcha = 3;
inline constexpr std::int64_t failure_memory_ms = 30 * 60 * 1000;

// `params` {username | mobile | email, password, captcha}; answers the
// identity object's {errCode, errMsg, uid, passwordConfirmed, newToken}.
nlohmann::json login(Services& services, const nlohmann::json& params, const std::string& device_id);

}  // namespace cloud::identity
