/*
 * Builds a manifest JSON holding an entry for current_target() and one for a different platform. A
 * check has to pick the entry by target rather than take any of them.
 */
#pragma once
// Builds release manifests the way update endpoints publish them.
#include <nlohmann/json.hpp>

#include <string>

#include "shell/updater/manifest.hpp"

namespace shell::testing {

inline nlohmann::json manifest(const std::string& version, const std::string& url, const std::string& signature) {
    return {{"version", version},
            {"notes", "修复若干问题"},
            {"pub_date", "2026-12-01T08:00:00Z"},
            {"platforms",
             {{std::string(updater::current_target()), {{"url", url}, {"signature", signature}}},
              {"windows-x86_64", {{"url", "https://example.invalid/app.msi"}, {"signature", "c2ln"}}}}}};
}

}  // namespace shell::testing
