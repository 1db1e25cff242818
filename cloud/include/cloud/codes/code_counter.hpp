#pragma once
// Per-company counters behind generated codes (goods, parties, ...). Each
// kind counts from 1 and never hands out a number twice, also when two
// connections ask at once.
#include <cstdint>
#include <string_view>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::codes {

// The next number of `kind` for the scope's company. One statement reads
// and advances the counter, so it is taken under SQLite's write lock; a
// refusal when the database could not be written.
Result<std::int64_t> next_number(const Scope& scope, std::string_view kind);

}  // namespace cloud::codes
