/*
 * Parses a JSON update manifest into a Release for one platform target. The top level must hold a
 * semantic "version" and may hold "notes" and "pub_date"; the target's entry under "platforms"
 * must hold a "url" and a "signature". Each helper returns an error naming the field, and
 * parse_manifest stops at the first one.
 */
#include "shell/updater/manifest.hpp"

#include <nlohmann/json.hpp>

namespace shell::updater {
namespace {

using nlohmann::json;

// An empty string counts as missing, so a required field must hold at least one character.
Expected<std::string> required_text(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        return Error{std::string("manifest field missing or not text: ") + key};
    }
    return found->get<std::string>();
}

// An absent key and an explicit null both give an empty optional; any other non-string value is an
// error.
Expected<std::optional<std::string>> optional_text(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::optional<std::string>();
    if (!found->is_string()) return Error{std::string("manifest field not text: ") + key};
    return std::optional<std::string>(found->get<std::string>());
}

// The target, for example "linux-x86_64", is looked up under "platforms"; the entry is returned as
// a copy.
Expected<json> platform_entry(const json& manifest, std::string_view target) {
    auto platforms = manifest.find("platforms");
    if (platforms == manifest.end() || !platforms->is_object()) return Error{"manifest has no platforms"};
    auto entry = platforms->find(std::string(target));
    if (entry == platforms->end() || !entry->is_object()) {
        return Error{"manifest has no release for " + std::string(target)};
    }
    return *entry;
}

}  // namespace

Expected<Release> parse_manifest(std::string_view text, std::string_view target) {
    // With exceptions turned off, bad JSON parses to a discarded value, which the object check
    // below rejects.
    json manifest = json::parse(text, nullptr, false);
    if (!manifest.is_object()) return Error{"manifest is not a JSON object"};
    auto version_text = required_text(manifest, "version");
    if (!version_text) return version_text.error();
    auto version = parse_version(*version_text);
    // The leading "v" that parse_version strips stays in the original text kept as version_text.
    if (!version) return Error{"manifest version is not a semantic version: " + *version_text};
    auto notes = optional_text(manifest, "notes");
    if (!notes) return notes.error();
    auto pub_date = optional_text(manifest, "pub_date");
    if (!pub_date) return pub_date.error();
    auto entry = platform_entry(manifest, target);
    if (!entry) return entry.error();
    auto url = required_text(*entry, "url");
    if (!url) return url.error();
    auto signature = required_text(*entry, "signature");
    if (!signature) return signature.error();
    // The raw manifest text is kept alongside the parsed fields.
    return Release{*version, *version_text, *notes, *pub_date, *url, *signature, std::string(text)};
}

}  // namespace shell::updater
