/*
 * Checks for an update by trying each configured endpoint in order: the transport is checked, the
 * manifest is fetched over HTTP and parsed for the target, and the first valid release wins,
 * otherwise the last endpoint's error is returned with that endpoint's name. check then compares
 * the release version with the current one and returns an empty optional unless the release is
 * newer.
 */
#include "shell/updater/check.hpp"

#include "shell/http/transfer.hpp"
#include "transport.hpp"

namespace shell::updater {
namespace {

Expected<std::string> fetch_manifest(const std::string& endpoint, const Settings& settings) {
    if (auto allowed = detail::check_transport(endpoint, settings); !allowed) return allowed.error();
    std::string body;
    // A non-success status makes on_head return false, so the body is skipped and the status check
    // below reports it.
    http::BodySink sink{[](const http::ResponseHead& head) { return detail::is_success(head.status); },
                        [&body](std::span<const std::uint8_t> chunk) { body.append(chunk.begin(), chunk.end()); }};
    // The default Cancellation and request fields are used; the exchange runs to completion or
    // failure.
    auto head = http::transfer({.url = endpoint, .headers = {{"Accept", "application/json"}}}, http::Cancellation(), sink);
    if (!head) return head.error();
    if (!detail::is_success(head->status)) {
        return Error{"answered with status " + std::to_string(head->status)};
    }
    return body;
}

Expected<Release> first_valid_release(const Settings& settings, std::string_view target) {
    // Returned as is when no endpoint is configured.
    Error last{"no update endpoint is configured"};
    for (const auto& endpoint : settings.endpoints) {
        auto manifest = fetch_manifest(endpoint, settings);
        auto release = manifest ? parse_manifest(*manifest, target) : Expected<Release>(manifest.error());
        if (release) return release;
        // Only the last endpoint's error survives the loop.
        last = Error{endpoint + ": " + release.error().message};
    }
    return last;
}

}  // namespace

Expected<std::optional<Update>> check(const Settings& settings, std::string_view current_version, std::string_view target) {
    auto current = parse_version(current_version);
    if (!current) return Error{"current version is not a semantic version: " + std::string(current_version)};
    auto release = first_valid_release(settings, target);
    if (!release) return release.error();
    // An equal or older release, such as 1.2.0 against a current 1.2.0, means no update.
    if (release->version <= *current) return std::optional<Update>();
    return std::optional<Update>(Update{std::string(current_version), release->version_text, release->pub_date, release->notes,
                                        release->raw_json, release->url, release->signature});
}

}  // namespace shell::updater
