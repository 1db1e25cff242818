#include "cloud/crypto/password.hpp"

#include <sodium.h>

#include <array>
#include <string>

namespace cloud::crypto {

namespace {

// OWASP's Argon2id minimum (19 MiB, two passes): a sign-in stays well under
// a second on a small office machine while guessing stays memory-bound.
constexpr unsigned long long password_passes = 2;
constexpr std::size_t password_memory_bytes = 19 * 1024 * 1024;

}  // namespace

std::string hash_password(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), password_passes, password_memory_bytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out.data();
}

bool verify_password(std::string_view encoded_hash, std::string_view password) {
    const std::string hash{encoded_hash};
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace cloud::crypto
