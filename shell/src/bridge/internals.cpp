/*
 * Fills the bundled bridge script with the window's label. The label is written as a JSON string
 * literal, so quotes and backslashes in it stay inside the string.
 */
#include "internals.hpp"

#include <nlohmann/json.hpp>

#include "internals_source.hpp"

namespace shell::bridge {

std::string internals_script(const std::string& window_label) {
    std::string source(internals_source);
    constexpr std::string_view placeholder = "__WINDOW_LABEL__";
    // Only the first placeholder is replaced. If the source lacks the placeholder, find gives npos
    // and replace throws std::out_of_range.
    source.replace(source.find(placeholder), placeholder.size(), nlohmann::json(window_label).dump());
    return source;
}

}  // namespace shell::bridge
