#pragma once
// Settings groups and document layouts, kept as JSON per company and name.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::system {

// The table is chosen by the action, never by the request.
enum class NamedKind { settings, layouts };

// {name, data}, or null when nothing was saved under `name`.
Result<nlohmann::json> read_named(const Scope& scope, NamedKind kind, std::string_view name);

// `data` must be an object or a list.
Outcome save_named(const Scope& scope, NamedKind kind, std::string_view name, const nlohmann::json& data);

// The settings groups of `names` that were ever saved.
nlohmann::json saved_settings(const Scope& scope, const nlohmann::json& names);

}  // namespace cloud::system
