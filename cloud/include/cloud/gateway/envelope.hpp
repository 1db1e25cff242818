#pragma once
// The gateway's answer envelope, always sent with HTTP 200.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud::gateway {

nlohmann::json gateway_error(std::string_view code, std::string_view message);
nlohmann::json gateway_success(nlohmann::json data);
// Success with the value, or the error of the refusal.
nlohmann::json envelope(const Result<nlohmann::json>& result);

}  // namespace cloud::gateway
