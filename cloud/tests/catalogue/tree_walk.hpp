#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

// Calls `visit` on every node of a list of route nodes, parents first.
void for_each_node(const nlohmann::json& nodes, const std::function<void(const nlohmann::json&)>& visit);

// Every node of a list of route nodes, by its path.
std::map<std::string, nlohmann::json> nodes_by_path(const nlohmann::json& nodes);
