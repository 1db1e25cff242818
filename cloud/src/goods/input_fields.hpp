#pragma once
// Reading the fields of goods requests and import rows, which send texts
// and numbers alike.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/text.hpp"

namespace cloud::goods {

inline const nlohmann::json& member_of(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// A text, or a number as its text; trimmed; empty for anything else.
inline std::string text_of(const nlohmann::json& object, std::string_view key) {
    const auto& value = member_of(object, key);
    if (value.is_string()) return trimmed(value.get_ref<const std::string&>());
    if (value.is_number()) return value.dump();
    return {};
}

inline bool is_blank(const nlohmann::json& value) {
    return value.is_null() || (value.is_string() && trimmed(value.get_ref<const std::string&>()).empty());
}

}  // namespace cloud::goods
