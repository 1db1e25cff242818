#pragma once
// Sign-in by user name, mobile or e-mail and password. After repeated
// failures for an account an image captcha of scene "login-by-pwd" is
// required.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/services.hpp"

namespace cloud::identity {

inline constexpr int failures_before_captcha = 3;
inline constexpr std::int64_t failure_memory_ms = 30 * 60 * 1000;

struct SignedIn {
    std::string user_id;
    bool password_confirmed = false;
    IssuedToken token;
};

// `params` {username | mobile | email, password, captcha}.
Result<SignedIn> login(Services& services, const nlohmann::json& params, const std::string& device_id);

}  // namespace cloud::identity
