#pragma once
// Fetches an update's package, reporting progress as it goes. Blocks: call
// it from a worker thread; cancel it from any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "shell/http/cancellation.hpp"
#include "shell/http/expected.hpp"
#include "shell/updater/check.hpp"

namespace shell::updater {

struct DownloadProgress {
    // Once, when the server has answered; no length when it sent none.
    std::function<void(std::optional<std::uint64_t> content_length)> on_started;
    // For every piece of the package received.
    std::function<void(std::size_t chunk_length)> on_chunk;
};

http::Expected<std::vector<std::uint8_t>> download(const Update& update, const Settings& settings, const DownloadProgress& progress,
                                                   const http::Cancellation& cancellation);

}  // namespace shell::updater
