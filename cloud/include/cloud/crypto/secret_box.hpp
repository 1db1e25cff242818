#pragma once
// Seals short secrets at rest (device keys and the like) with one key kept
// in a file of the data folder, readable by its owner only.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cloud::crypto {

class SecretBox {
public:
    static constexpr std::size_t key_bytes = 32;

    explicit SecretBox(const std::array<unsigned char, key_bytes>& key);

    // Reads the key file, making it (mode 0600) with a new random key when
    // it does not exist; throws when it cannot, as this happens at start-up.
    static SecretBox from_key_file(const std::filesystem::path& path);

    // Base64 of a fresh nonce and the authenticated cipher text; empty for
    // an empty secret.
    std::string seal(std::string_view secret) const;
    // The secret, or nothing when `sealed` was not made with this key.
    std::optional<std::string> open(std::string_view sealed) const;

private:
    std::array<unsigned char, key_bytes> key_;
};

}  // namespace cloud::crypto
