#pragma once
// Makes minisign keys and signatures with libsodium, in the text forms the
// updater settings and manifests carry.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace shell::testing {

struct KeyPair {
    std::array<std::uint8_t, 8> id;
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> public_key;
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret_key;
};

struct SignOptions {
    bool prehashed = true;  // "ED"; false signs the data itself ("Ed")
    std::string trusted_comment = "timestamp:1765584000\tfile:vtrpcapp";
};

KeyPair make_key_pair();

std::string base64(std::string_view text);

// The text of the public-key file and of the .minisig file.
std::string public_key_file(const KeyPair& key);
std::string signature_file(std::span<const std::uint8_t> data, const KeyPair& key, const SignOptions& options = {});

// Both as the updater takes them: base64 of the file text.
std::string public_key_setting(const KeyPair& key);
std::string signature_setting(std::span<const std::uint8_t> data, const KeyPair& key, const SignOptions& options = {});

std::span<const std::uint8_t> bytes_of(std::string_view text);

}  // namespace shell::testing
