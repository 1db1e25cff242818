/*
 * Random values from libsodium's generator: hex strings, strings over a given alphabet and new
 * record ids.
 */
#include "cloud/crypto/random.hpp"

#include <sodium.h>

#include <vector>

namespace cloud::crypto {

std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    // sodium_bin2hex needs room for its closing NUL, which pop_back drops.
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), buffer.data(), buffer.size());
    out.pop_back();
    return out;
}

std::string random_from(std::string_view alphabet, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))]);
    }
    return out;
}

// 12 bytes give a 24-character id.
std::string new_id() { return random_hex(12); }

}  // namespace cloud::crypto
