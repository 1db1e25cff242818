#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud::gateway {

// The text the client library signs: "key=value" for every truthy member of
// the body, keys in sorted order, joined by "&".
std::string signing_text(const nlohmann::json& body);

bool signature_matches(const nlohmann::json& body, std::string_view secret, std::string_view signature);

}  // namespace cloud::gateway
