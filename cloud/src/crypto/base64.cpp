/*
 * Encodes bytes as padded standard Base64 through libsodium.
 */
#include "cloud/crypto/base64.hpp"

#include <sodium.h>

#include <vector>

namespace cloud::crypto {

std::string base64_encode(std::string_view bytes) {
    std::vector<char> out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The length counts the NUL libsodium writes, so the text ends there.
    return out.data();
}

}  // namespace cloud::crypto
