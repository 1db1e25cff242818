/*
 * Verifies request signatures. signing_text joins the body's truthy members as key=value pairs
 * with '&', in nlohmann::json's sorted key order. signature_matches compares their HMAC-MD5 hex
 * under the secret to the given signature in constant time.
 */
#include "cloud/gateway/signature.hpp"

#include "cloud/crypto/digest.hpp"

namespace cloud::gateway {
namespace {

// Null, false, empty text and zero are skipped, so {"a":"x","b":0,"c":true} signs as "a=x&c=true".
bool truthy(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    if (value.is_number()) return value.get<double>() != 0.0;
    return true;
}

// String(value) as the client computes it, for the kinds a body holds.
std::string as_text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object()) return "[object Object]";
    return value.dump();
}

}  // namespace

std::string signing_text(const nlohmann::json& body) {
    std::string text;
    for (const auto& [key, value] : body.items()) {
        if (!truthy(value)) continue;
        if (!text.empty()) text.push_back('&');
        text += key + "=" + as_text(value);
    }
    return text;
}

bool signature_matches(const nlohmann::json& body, std::string_view secret, std::string_view signature) {
    return crypto::equal_in_constant_time(crypto::hmac_md5_hex(secret, signing_text(body)), signature);
}

}  // namespace cloud::gateway
