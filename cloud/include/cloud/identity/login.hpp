#pragma once
// Sign-in by user name, mobile or e-mail and password. After repeated
// failures for an account, or from one client address, an image captcha of
// scene "login-by-pwd" is required, and each further failure makes the next
// attempt wait longer.
#include <chrono>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/services.hpp"

namespace cloud::identity {

inline constexpr int failures_before_captcha = 3;
// Every local caller shares the loopback address: a wider margin.
inline constexpr int address_failures_before_captcha = 20;
inline constexpr std::chrono::milliseconds first_delay{250};
inline constexpr std::chrono::milliseconds longest_delay{8'000};
inline constexpr std::int64_t failure_memory_ms = 30 * 60 * 1000;

struct SignedIn {
    std::string user_id;
    bool password_confirmed = false;
    IssuedToken token;
};

// `params` {username | mobile | email, password, captcha}; `client_address`
// as the gateway saw it.
Result<SignedIn> login(Services& services, const nlohmann::json& params, const std::string& device_id, const std::string& client_address);

}  // namespace cloud::identity
