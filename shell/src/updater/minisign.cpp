/*
 * Verifies minisign signatures using libsodium's Ed25519. The public key and the signature both
 * arrive as base64 of a small text file. decoded_lines unpacks that file, and the second line is
 * base64 again, holding a two-byte algorithm tag, an eight-byte key id and the key or signature
 * bytes. verify_signature checks that the key ids match, then checks the signature over the data.
 * With the "ED" tag the data is hashed first with BLAKE2b-512. Last it checks the global
 * signature, which covers the signature bytes followed by the trusted comment.
 */
#include "shell/updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base64.hpp"

namespace shell::updater {
namespace {

using http::Error;
using http::Expected;

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";
constexpr std::size_t key_id_size = 8;

using KeyId = std::array<std::uint8_t, key_id_size>;

// Decoded layout: two tag bytes, the key id, then the 32-byte Ed25519 key, 42 bytes in all.
struct PublicKey {
    KeyId id;
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> key;
};

// Decoded layout: two tag bytes, the key id, then the 64-byte signature, 74 bytes in all. The
// global signature comes from its own line.
struct Signature {
    bool prehashed;
    KeyId key_id;
    std::array<std::uint8_t, crypto_sign_BYTES> signature;
    std::string trusted_comment;
    std::array<std::uint8_t, crypto_sign_BYTES> global_signature;
};

// The lines of a decoded file, without line ends and trailing blank lines.
std::optional<std::vector<std::string>> decoded_lines(std::string_view base64) {
    auto bytes = detail::decode_base64(base64);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t byte : *bytes) {
        if (byte != '\n') {
            line.push_back(static_cast<char>(byte));
            continue;
        }
        // A trailing carriage return is removed, so files with CRLF line ends split the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    // The text after the last newline is kept as a line. The loop below then drops blank lines at
    // the end, so "a\nb\n" gives two lines, not three.
    lines.push_back(std::move(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Copies exactly N bytes from offset; callers check the vector's size first, since copy_n does no
// bounds check.
template <std::size_t N>
void take(std::array<std::uint8_t, N>& into, const std::vector<std::uint8_t>& from, std::size_t offset) {
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(offset), N, into.begin());
}

bool has_algorithm(const std::vector<std::uint8_t>& bytes, std::string_view algorithm) {
    // Reads the first two bytes unchecked; the size checks placed before it in each || chain run
    // first and guard it.
    return bytes[0] == algorithm[0] && bytes[1] == algorithm[1];
}

Expected<PublicKey> parse_public_key(std::string_view base64) {
    auto lines = decoded_lines(base64);
    // A key file must be exactly an untrusted comment line followed by the key line.
    if (!lines || lines->size() != 2 || !(*lines)[0].starts_with(untrusted_prefix)) {
        return Error{"public key is not a minisign public key"};
    }
    auto bytes = detail::decode_base64((*lines)[1]);
    if (!bytes || bytes->size() != 2 + key_id_size + crypto_sign_PUBLICKEYBYTES || !has_algorithm(*bytes, "Ed")) {
        return Error{"public key is not a minisign public key"};
    }
    PublicKey key;
    take(key.id, *bytes, 2);
    take(key.key, *bytes, 2 + key_id_size);
    return key;
}

Expected<Signature> parse_signature(std::string_view base64) {
    auto lines = decoded_lines(base64);
    // A signature file must be exactly four lines: untrusted comment, signature, trusted comment
    // and global signature.
    if (!lines || lines->size() != 4 || !(*lines)[0].starts_with(untrusted_prefix) || !(*lines)[2].starts_with(trusted_prefix)) {
        return Error{"signature is not a minisign signature"};
    }
    auto bytes = detail::decode_base64((*lines)[1]);
    auto global = detail::decode_base64((*lines)[3]);
    if (!bytes || bytes->size() != 2 + key_id_size + crypto_sign_BYTES || !global || global->size() != crypto_sign_BYTES ||
        !(has_algorithm(*bytes, "Ed") || has_algorithm(*bytes, "ED"))) {
        return Error{"signature is not a minisign signature"};
    }
    Signature signature;
    // "ED" marks a signature made over the BLAKE2b-512 hash of the data; "Ed" marks one made over
    // the data itself.
    signature.prehashed = has_algorithm(*bytes, "ED");
    take(signature.key_id, *bytes, 2);
    take(signature.signature, *bytes, 2 + key_id_size);
    // Strips the 17-character "trusted comment: " prefix, keeping only the text the global
    // signature covers.
    signature.trusted_comment = (*lines)[2].substr(trusted_prefix.size());
    take(signature.global_signature, *global, 0);
    return signature;
}

bool signs(const std::array<std::uint8_t, crypto_sign_BYTES>& signature, std::span<const std::uint8_t> message, const PublicKey& key) {
    return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.key.data()) == 0;
}

std::array<std::uint8_t, crypto_generichash_BYTES_MAX> blake2b_512(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash;
    crypto_generichash(hash.data(), hash.size(), data.data(), data.size(), nullptr, 0);
    return hash;
}

}  // namespace

Expected<void> verify_signature(std::span<const std::uint8_t> data, std::string_view signature_text, std::string_view public_key_text) {
    // sodium_init returns 0 or 1 on success, so calling it on every verification is allowed.
    if (sodium_init() < 0) return Error{"libsodium could not be initialised"};
    auto key = parse_public_key(public_key_text);
    if (!key) return key.error();
    auto signature = parse_signature(signature_text);
    if (!signature) return signature.error();
    // A mismatched key id is reported before any cryptographic check is run.
    if (signature->key_id != key->id) return Error{"signature was made with another key"};

    // Filled only for prehashed signatures; otherwise the data itself is verified and this array
    // stays unused.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
    if (signature->prehashed) hash = blake2b_512(data);
    auto message = signature->prehashed ? std::span<const std::uint8_t>(hash) : data;
    if (!signs(signature->signature, message, *key)) return Error{"signature does not match the package"};

    // Signature bytes followed by the trusted comment text form the message that the global
    // signature must verify.
    std::vector<std::uint8_t> covered(signature->signature.begin(), signature->signature.end());
    covered.insert(covered.end(), signature->trusted_comment.begin(), signature->trusted_comment.end());
    if (!signs(signature->global_signature, covered, *key)) return Error{"trusted comment is not signed"};
    return {};
}

}  // namespace shell::updater
