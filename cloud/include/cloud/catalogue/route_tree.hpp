#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

// The route tree answered by "user/getUserRoutes": the pages, menus and
// entry points the web client builds its router and menus from.
//
// Each node is a route node as the client reads it: `path` (absolute,
// unique), `name` (only where the page's component declares a name that
// differs from the one the client derives from the path), `component`
// ("Layout" for a top-level menu group, else the view path such as
// "sales/orders/ordersList"; absent on the one redirect-only entry),
// `redirect`, `sort` (ascending among siblings, no ties), `permission` (a
// code or a list of codes of which one suffices), `hidden` (always present:
// false for menu entries, true for detail, entry and utility pages),
// `keepAlive`, `title`, `icon`/`svgIcon`, `activeMenu` (the menu entry a
// hidden page highlights), `showInEnds` and `children`.
//
// Detail pages take their id as the route parameter `id`
// ("/sales/orders/ordersDetail/:id"); the sales target reports take
// `targetId`; the stock detail takes `id` and an optional `skuId`
// ("/stock/goods/detail/:id/:skuId?"); the delivery settings page is
// "/extends/applySet/:id", reached from the menu entry "/deliver/setting",
// which redirects to the settings record with the app id "deliver".
//
// Administration pages carry the permission "manager-admin": only creator
// and admin memberships (Rights::all) see them.
namespace cloud::catalogue {

// What a membership may see: `all` for the "creator" and "admin" roles,
// otherwise the joined role and member-level codes of the membership.
struct Rights {
    bool all = false;
    std::set<std::string> codes;
};

// The tree for one membership: every node whose permission the rights
// hold (a node without one is visible to everyone), dropped together with
// its sub-tree otherwise. A group that loses all its children is dropped
// as well, unless it is itself a page. A fresh copy on every call.
nlohmann::json route_tree_for(const Rights& rights);

}  // namespace cloud::catalogue
