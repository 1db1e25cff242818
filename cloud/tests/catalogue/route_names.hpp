#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The route name the web client derives from a path: words split at every
// character that is neither letter nor digit, at a lower-to-upper change
// and between letters and digits, each capitalised, then joined.
std::string route_name_of_path(std::string_view path);

// The name a node's route gets: its own `name`, else the derived one.
std::string route_name_of(const nlohmann::json& node);
