/*
 * Hex digests and a secret comparison: HMAC-MD5 through OpenSSL, SHA-256 and constant-time
 * comparison through libsodium, digests rendered in lowercase hex.
 */
#include "cloud/crypto/digest.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>

#include <array>

namespace cloud::crypto {
namespace {

// High nibble first: the byte 0xa7 becomes "a7", so output is twice the input length.
std::string to_hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace

std::string hmac_md5_hex(std::string_view key, std::string_view message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    // HMAC reports the digest length, 16 bytes for MD5, so only those bytes of the array are
    // hexed.
    unsigned int size = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
         digest.data(), &size);
    return to_hex(digest.data(), size);
}

std::string sha256_hex(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return to_hex(digest.data(), digest.size());
}

bool equal_in_constant_time(std::string_view a, std::string_view b) {
    // Different lengths are answered at once; only same-length contents are compared in constant
    // time.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace cloud::crypto
