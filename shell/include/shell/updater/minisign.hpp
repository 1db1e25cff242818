#pragma once
// Checks a package against a minisign signature (Ed25519, libsodium).
//
// public_key: standard base64 of the text of a minisign public-key file
//   ("untrusted comment: ..." line, then the key line).
// signature: standard base64 of the text of a .minisig file (untrusted
//   comment, signature line, "trusted comment: ..." line, global signature).
// Both signature algorithms are accepted: "Ed" signs the data itself, "ED"
// its BLAKE2b-512 hash. The key ids must match, and the global signature
// must cover the signature and the trusted comment.
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/http/expected.hpp"

namespace shell::updater {

// Any malformed input is a failed verification.
http::Expected<void> verify_signature(std::span<const std::uint8_t> data, std::string_view signature, std::string_view public_key);

}  // namespace shell::updater
