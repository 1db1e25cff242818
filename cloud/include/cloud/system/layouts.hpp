#pragma once
// Saving a document layout (a ThemeSet {tableColumns: list of columns}) or
// the pool of user fields "customTableColumns" (a plain list of columns).
// Every member may save the entry-screen layouts and the pool; the detail
// layouts and any other name are company-wide settings for administrators.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::system {

Outcome save_layout(const Scope& scope, std::string_view name, const nlohmann::json& data);

}  // namespace cloud::system
