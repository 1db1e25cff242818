#pragma once
#include <string>
#include <string_view>

namespace cloud::crypto {

// Lowercase hex of HMAC-MD5(key, message): the gateway's request signature.
std::string hmac_md5_hex(std::string_view key, std::string_view message);

// Lowercase hex of SHA-256: how tokens and one-time codes are stored.
std::string sha256_hex(std::string_view text);

// Compares two texts in time independent of where they differ.
bool equal_in_constant_time(std::string_view a, std::string_view b);

}  // namespace cloud::crypto
