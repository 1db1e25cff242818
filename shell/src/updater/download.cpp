/*
 * Downloads an update package into memory after the URL passes the transport rule. The transfer
 * streams through a sink of two callbacks: the head callback returns false for any non-2xx status,
 * so on_started is only reported for a successful answer, and the chunk callback appends each
 * piece to the shared buffer and reports its size. The status is checked again after the transfer,
 * so a refused answer becomes an error instead of an empty package.
 */
#include "shell/updater/download.hpp"

#include "shell/http/transfer.hpp"
#include "transport.hpp"

namespace shell::updater {

http::Expected<std::vector<std::uint8_t>> download(const Update& update, const Settings& settings, const DownloadProgress& progress,
                                                   const http::Cancellation& cancellation) {
    if (auto allowed = detail::check_transport(update.download_url, settings); !allowed) return allowed.error();
    std::vector<std::uint8_t> package;
    http::BodySink sink{[&progress](const http::ResponseHead& head) {
                            if (!detail::is_success(head.status)) return false;
                            if (progress.on_started) progress.on_started(head.content_length);
                            return true;
                        },
                        [&](std::span<const std::uint8_t> chunk) {
                            package.insert(package.end(), chunk.begin(), chunk.end());
                            if (progress.on_chunk) progress.on_chunk(chunk.size());
                        }};
    // The Accept header asks for raw bytes; cancellation and the sink are passed straight to the
    // transfer.
    auto head = http::transfer({.url = update.download_url, .headers = {{"Accept", "application/octet-stream"}}}, cancellation, sink);
    if (!head) return head.error();
    // A failed answer may still come back as a head without a transfer error, so its status is
    // turned into an error here.
    if (!detail::is_success(head->status)) {
        return http::Error{"download answered with status " + std::to_string(head->status)};
    }
    return package;
}

}  // namespace shell::updater
