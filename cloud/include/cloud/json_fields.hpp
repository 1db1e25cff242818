/*
 * Reads one member of parsed JSON without throwing: a value that is not an object, a missing key
 * or a member of another type gives an empty text, an empty object or false.
 */
#pragma once
// Reading members of untrusted JSON without throwing on a wrong type.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud {

inline std::string text_field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

inline nlohmann::json object_field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nlohmann::json::object();
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : nlohmann::json::object();
}

inline bool flag_field(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    // A member that holds false reads the same as a missing one, so callers cannot tell the two
    // apart.
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace cloud
