#pragma once
// The release manifest that an update endpoint publishes:
//   {"version": "2.0.50", "notes": "...", "pub_date": "2026-01-01T00:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "...", "signature": "..."}}}
// "notes" and "pub_date" may be absent; the rest is required.
#include <optional>
#include <string>
#include <string_view>

#include "shell/http/expected.hpp"
#include "shell/updater/version.hpp"

namespace shell::updater {

using http::Error;
using http::Expected;

struct Release {
    Version version;
    std::string version_text;  // as published
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;
    std::string url;        // of this machine's package
    std::string signature;  // base64 of the package's minisign signature file
    std::string raw_json;   // the whole manifest
};

// "<os>-<arch>" of the machine this program was built for, e.g. "linux-x86_64".
std::string_view current_target();

// Fails on bad JSON, a missing or malformed field, or no entry for target.
Expected<Release> parse_manifest(std::string_view json, std::string_view target);

}  // namespace shell::updater
