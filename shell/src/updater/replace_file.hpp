#pragma once
// Puts new contents in place of an executable in one atomic step: a
// temporary file in the same folder, flushed to disk, then renamed over it.
#include <cstdint>
#include <filesystem>
#include <span>

#include "shell/http/expected.hpp"

namespace shell::updater::detail {

http::Expected<void> replace_executable(const std::filesystem::path& target, std::span<const std::uint8_t> contents);

}  // namespace shell::updater::detail
