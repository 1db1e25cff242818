#pragma once

#include "cloud/catalogue/route_tree.hpp"

#include <nlohmann/json.hpp>

namespace cloud::catalogue {

// Whether the rights pass a node's `permission`: `all` passes everything;
// otherwise null or empty text passes, a code passes when held and a list
// when any of its codes is held (an empty list never does).
bool holds_permission(const nlohmann::json& permission, const Rights& rights);

// The nodes of `nodes` (a list of route nodes) that the rights may see.
nlohmann::json filter_routes(const nlohmann::json& nodes, const Rights& rights);

}  // namespace cloud::catalogue
