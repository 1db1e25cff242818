#pragma once
// The route tree seen as the menu editor's items: read-only, derived from
// the pages and groups the cloud sends.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/catalogue/route_tree.hpp"

namespace cloud::catalogue {

// Every group and page as a menu item: {id (the path), type (1 group, 2
// page), parentId, title, path, component, redirect, permission (codes
// joined by ","), icon, svgIcon, sort, hidden, keepAlive, status,
// breadcrumb, showInTabs, alwaysShow, children}.
const nlohmann::json& menu_items();

// One item of the tree by id, with its sub-items.
std::optional<nlohmann::json> menu_item(const std::string& id);

// The tree reduced to {id, title, children}.
nlohmann::json menu_options();

// The ids of the pages the rights reach.
nlohmann::json page_ids_for(const Rights& rights);

}  // namespace cloud::catalogue
