#pragma once

#include <string_view>
#include <vector>

// Views reached through a node of the route tree.
const std::vector<std::string_view>& routed_views();
// Views behind the client's static routes ("/login", "/redirect/...", "/home").
const std::vector<std::string_view>& static_route_views();
// Dialogs and parts embedded in other screens; no route leads to them.
const std::vector<std::string_view>& embedded_views();
