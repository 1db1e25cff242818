#pragma once
#include <string>
#include <string_view>

namespace cloud::crypto {

// Argon2id hash in the standard encoded form (salt and cost included).
std::string hash_password(std::string_view password);

bool verify_password(std::string_view encoded_hash, std::string_view password);

}  // namespace cloud::crypto
