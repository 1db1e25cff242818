#pragma once
// Installs a downloaded update. On Linux the package is the new executable
// itself: once its signature verifies it is written beside the running one
// and renamed over it, so the old executable stays whole until the last step.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "shell/http/cancellation.hpp"
#include "shell/http/expected.hpp"
#include "shell/updater/check.hpp"
#include "shell/updater/download.hpp"

namespace shell::updater {

// The file of the running executable, the usual install target.
http::Expected<std::filesystem::path> current_executable();

// Nothing is written unless the package verifies against public_key.
http::Expected<void> install(std::span<const std::uint8_t> package, std::string_view signature, std::string_view public_key,
                             const std::filesystem::path& target);

// download() then install() with the settings' public key.
http::Expected<void> download_and_install(const Update& update, const Settings& settings, const DownloadProgress& progress,
                                          const http::Cancellation& cancellation, const std::filesystem::path& target);

}  // namespace shell::updater
