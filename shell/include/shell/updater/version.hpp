#pragma once
// Semantic versions (major.minor.patch, optional pre-release and build parts)
// and their precedence, for deciding whether a release is newer.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::updater {

struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release{};
    std::string build{};  // ignored by comparison
};

// Accepts a leading "v", as release tags often carry one.
std::optional<Version> parse_version(std::string_view text);

std::strong_ordering operator<=>(const Version& left, const Version& right);
bool operator==(const Version& left, const Version& right);

}  // namespace shell::updater
