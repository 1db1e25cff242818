#pragma once
// Asks the configured endpoints, in order, for the release manifest and says
// whether it offers a newer version for this machine. Blocks: call it from a
// worker thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/http/expected.hpp"
#include "shell/updater/manifest.hpp"

namespace shell::updater {

struct Settings {
    std::vector<std::string> endpoints{};  // manifest addresses, tried in order
    std::string pubkey{};                  // see minisign.hpp
    // Whether plain-http endpoints and downloads are accepted.
    bool insecure_transport_allowed = false;
};

// What the page is told about an available update, and what the download
// and install steps need.
struct Update {
    std::string current_version{};
    std::string version{};
    std::optional<std::string> date{};  // pub_date, as published
    std::optional<std::string> body{};  // the release notes
    std::string raw_json{};             // the whole manifest
    std::string download_url{};
    std::string signature{};
};

// The next endpoint is asked only when one yields no valid manifest (refused
// address, transport error, non-2xx status, bad JSON, missing field, no
// release for this machine); when none does, the last reason is returned.
// No value when the published version is not newer than current_version.
http::Expected<std::optional<Update>> check(const Settings& settings, std::string_view current_version,
                                            std::string_view target = current_target());

}  // namespace shell::updater
