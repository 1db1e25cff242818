#pragma once
// A company's delivery settings. Its secrets (the platform token, the
// express-data mode's API secrets, each channel account's password and key)
// are sealed at rest and never answered, not even masked. A save replaces
// a secret when sent and keeps it when left empty while its kind stays
// (the same mode; a channel of the same carrier code); a mode change or a
// removed channel clears it.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

inline constexpr std::string_view deliver_app = "deliver";

// {app_info, options, create_time}: the defaults overlaid with what was
// saved, every secret empty.
Result<nlohmann::json> read_settings(const Scope& scope, std::string_view app_id);
Outcome save_settings(const Scope& scope, const crypto::SecretBox& keys, std::string_view app_id, const nlohmann::json& options);

// The platform token the company saved or was granted; empty when none.
std::string platform_token(const Scope& scope, const crypto::SecretBox& keys);
void store_platform_token(const Scope& scope, const crypto::SecretBox& keys, std::string_view token);

// The saved channel accounts without their secrets: [{code, name, ...}].
nlohmann::json saved_channels(const Scope& scope);

}  // namespace cloud::deliver
