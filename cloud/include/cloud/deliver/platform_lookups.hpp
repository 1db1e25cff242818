#pragma once
// What the settings and template screens ask the logistics platform, and
// the authorisation the platform sends back: each a check and a record
// around a platform call made with no transaction open.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/logistics/platform.hpp"

namespace cloud::deliver {

// A waybill-template lookup for a known carrier: {cpCode, token}.
Result<nlohmann::json> check_waybill_templates(const Scope& scope, const crypto::SecretBox& keys, std::string_view cp_code);
// [{_id, name}].
Result<nlohmann::json> waybill_templates(logistics::Platform& platform, const nlohmann::json& checked);

// The carriers in use: {channels, token}; without a token only the saved channels count.
nlohmann::json check_use_channels(const Scope& scope, const crypto::SecretBox& keys);
// [{code, name}]: the saved channels' carriers, then those the platform reports subscribed.
Result<nlohmann::json> use_channels(logistics::Platform& platform, const nlohmann::json& checked);

// The platform's authorisation callback {appkey, accessCode, ext}: for
// this deployment's app key and the delivery app only.
Result<nlohmann::json> check_authorisation(std::string_view app_key, const nlohmann::json& callback);
// {token} in exchange for the access code.
Result<nlohmann::json> exchange_access_code(logistics::Platform& platform, const nlohmann::json& checked);

}  // namespace cloud::deliver
