#pragma once
// Strict standard base64 (with padding), as minisign writes it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace shell::updater::detail {

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace shell::updater::detail
