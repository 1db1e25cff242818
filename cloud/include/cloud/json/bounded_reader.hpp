#pragma once
// The one reader for JSON that arrives from outside. Depth and value count
// are bounded while reading, so a hostile body can neither exhaust the stack
// of code that walks the result nor build a tree many times its own size.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud::json {

struct ReadLimits {
    std::size_t max_depth = 64;
    std::size_t max_values = 200'000;
};

// The parsed value, or nothing when the text is not JSON or breaks a limit.
std::optional<nlohmann::json> read_bounded(std::string_view text, const ReadLimits& limits = {});

}  // namespace cloud::json
