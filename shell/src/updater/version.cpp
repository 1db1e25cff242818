/*
 * Parses and orders semantic versions. parse_version strips one leading "v", splits off build
 * metadata after the first "+", then a pre-release after the first "-", and requires three numeric
 * core parts without leading zeros. Ordering compares major, minor and patch, then puts a release
 * above its pre-releases, then compares pre-release identifiers one by one. Build metadata is
 * ignored by both ordering and equality.
 */
#include "shell/updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace shell::updater {
namespace {

bool is_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

bool has_leading_zero(std::string_view digits) { return digits.size() > 1 && digits.front() == '0'; }

// Always returns at least one part: "" gives [""], and "a..b" gives ["a", "", "b"]. Empty parts
// then fail the identifier checks.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<std::uint64_t> parse_number(std::string_view digits) {
    if (!is_digits(digits) || has_leading_zero(digits)) return std::nullopt;
    std::uint64_t value = 0;
    // from_chars reports values above the uint64 range as an error, so an overlong number is
    // rejected instead of wrapping.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool valid_pre_release(std::string_view identifier) {
    // Hyphens and letters are allowed anywhere, but an all-digit identifier such as "01" is
    // rejected.
    return is_identifier(identifier) && !(is_digits(identifier) && has_leading_zero(identifier));
}

// Numeric identifiers rank below alphanumeric ones and compare as numbers.
std::strong_ordering compare_identifier(const std::string& left, const std::string& right) {
    bool left_numeric = is_digits(left);
    bool right_numeric = is_digits(right);
    if (left_numeric && right_numeric) {
        // Numeric identifiers have no leading zeros, so the longer one is larger: "9" < "10".
        if (left.size() != right.size()) return left.size() <=> right.size();
        return left.compare(right) <=> 0;
    }
    if (left_numeric != right_numeric) return left_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    // Plain byte order, so uppercase sorts before lowercase: "Beta" < "alpha".
    return left.compare(right) <=> 0;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
    if (text.starts_with('v')) text.remove_prefix(1);
    Version version;
    // "+" is handled first, so a hyphen inside build metadata, as in "1.0.0+build-5", is not taken
    // for a pre-release.
    if (auto plus = text.find('+'); plus != std::string_view::npos) {
        auto build = text.substr(plus + 1);
        auto parts = split(build, '.');
        if (!std::all_of(parts.begin(), parts.end(), is_identifier)) return std::nullopt;
        version.build = build;
        text = text.substr(0, plus);
    }
    // Only the first dash splits, so "1.0.0-rc-1" has the single pre-release identifier "rc-1".
    if (auto dash = text.find('-'); dash != std::string_view::npos) {
        for (auto identifier : split(text.substr(dash + 1), '.')) {
            if (!valid_pre_release(identifier)) return std::nullopt;
            version.pre_release.emplace_back(identifier);
        }
        text = text.substr(0, dash);
    }
    auto core = split(text, '.');
    if (core.size() != 3) return std::nullopt;
    auto major = parse_number(core[0]);
    auto minor = parse_number(core[1]);
    auto patch = parse_number(core[2]);
    if (!major || !minor || !patch) return std::nullopt;
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return version;
}

std::strong_ordering operator<=>(const Version& left, const Version& right) {
    if (auto order = std::tie(left.major, left.minor, left.patch) <=> std::tie(right.major, right.minor, right.patch); order != 0) {
        return order;
    }
    // A release ranks above any of its pre-releases.
    if (left.pre_release.empty() != right.pre_release.empty()) {
        return left.pre_release.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    // With equal leading identifiers, the shorter list ranks lower: "1.0.0-alpha" <
    // "1.0.0-alpha.1".
    return std::lexicographical_compare_three_way(left.pre_release.begin(), left.pre_release.end(), right.pre_release.begin(),
                                                  right.pre_release.end(), compare_identifier);
}

// Built on the ordering, so "1.0.0+a" equals "1.0.0+b".
bool operator==(const Version& left, const Version& right) { return (left <=> right) == 0; }

}  // namespace shell::updater
