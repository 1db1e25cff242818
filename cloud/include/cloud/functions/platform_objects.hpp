#pragma once
// The platform's own cloud objects that the client calls: identity,
// captcha and usage statistics.
#include "cloud/functions/functions.hpp"
#include "cloud/services.hpp"

namespace cloud::functions {

Function identity_object(Services& services);  // "uni-id-co"
Function captcha_object(Services& services);   // "uni-captcha-co"
Function stat_receiver(Services& services);    // "uni-stat-receiver"

// The calling device, as the client library reports it in clientInfo.
std::string device_of(const nlohmann::json& args);

}  // namespace cloud::functions
