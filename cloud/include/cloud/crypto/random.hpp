#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace cloud::crypto {

// Hex of `bytes` random bytes from the system's secure source.
std::string random_hex(std::size_t bytes);

// `length` characters drawn uniformly from `alphabet`.
std::string random_from(std::string_view alphabet, std::size_t length);

// A record id: 24 hex characters.
std::string new_id();

}  // namespace cloud::crypto
