/*
 * Produces minisign key and signature files with libsodium. A key pair is a random 8-byte id plus
 * an Ed25519 key pair. A signature line holds the algorithm, id and signature, followed by a
 * global signature over that signature and the trusted comment. The *_setting functions wrap the
 * file text in base64 once more.
 */
#include "updater/signing.hpp"

#include <cstdio>
#include <vector>

namespace shell::testing {
namespace {

std::string base64_of(std::span<const std::uint8_t> bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // sodium_base64_ENCODED_LEN counts the terminating NUL that sodium_bin2base64 writes, so that
    // NUL is cut off here.
    text.resize(text.size() - 1);
    return text;
}

std::string hex_id(const KeyPair& key) {
    std::string text;
    // Writes the id bytes last to first, so bytes 01 02 ... 08 print as 0807060504030201.
    for (auto it = key.id.rbegin(); it != key.id.rend(); ++it) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", *it);
        text += digits;
    }
    return text;
}

// Appends the bytes of each part in order. Strings add their characters, so "Ed" followed by the
// id and key gives 2+8+32 bytes.
template <class... Parts>
std::vector<std::uint8_t> concat(const Parts&... parts) {
    std::vector<std::uint8_t> joined;
    (joined.insert(joined.end(), std::begin(parts), std::end(parts)), ...);
    return joined;
}

std::array<std::uint8_t, crypto_sign_BYTES> sign(std::span<const std::uint8_t> message, const KeyPair& key) {
    std::array<std::uint8_t, crypto_sign_BYTES> signature;
    crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(), key.secret_key.data());
    return signature;
}

}  // namespace

KeyPair make_key_pair() {
    // sodium_init must succeed before the other libsodium calls. It returns 1 rather than a
    // negative value when already initialised, so making several key pairs works.
    if (sodium_init() < 0) std::abort();
    KeyPair key;
    randombytes_buf(key.id.data(), key.id.size());
    crypto_sign_keypair(key.public_key.data(), key.secret_key.data());
    return key;
}

std::string base64(std::string_view text) { return base64_of(bytes_of(text)); }

std::span<const std::uint8_t> bytes_of(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

std::string public_key_file(const KeyPair& key) {
    const std::string algorithm = "Ed";
    return "untrusted comment: minisign public key " + hex_id(key) + "\n" + base64_of(concat(algorithm, key.id, key.public_key)) + "\n";
}

std::string signature_file(std::span<const std::uint8_t> data, const KeyPair& key, const SignOptions& options) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash;
    // The hash is computed even for "Ed", but only the prehashed form signs it.
    crypto_generichash(hash.data(), hash.size(), data.data(), data.size(), nullptr, 0);
    auto signature = options.prehashed ? sign(hash, key) : sign(data, key);
    const std::string algorithm = options.prehashed ? "ED" : "Ed";
    // Signing the signature together with the trusted comment binds the comment to the data
    // signature, so editing the comment is detected.
    auto global = sign(concat(signature, options.trusted_comment), key);
    return "untrusted comment: signature from minisign secret key\n" + base64_of(concat(algorithm, key.id, signature)) +
           "\ntrusted comment: " + options.trusted_comment + "\n" + base64_of(global) + "\n";
}

std::string public_key_setting(const KeyPair& key) { return base64(public_key_file(key)); }

std::string signature_setting(std::span<const std::uint8_t> data, const KeyPair& key, const SignOptions& options) {
    return base64(signature_file(data, key, options));
}

}  // namespace shell::testing
