/*
 * Walks route node lists depth first, each node before its "children", and builds a path-keyed
 * copy of every node, where emplace keeps the first of repeated paths.
 */
#include "tree_walk.hpp"

void for_each_node(const nlohmann::json& nodes, const std::function<void(const nlohmann::json&)>& visit) {
    for (const auto& node : nodes) {
        visit(node);
        if (node.contains("children")) for_each_node(node.at("children"), visit);
    }
}

std::map<std::string, nlohmann::json> nodes_by_path(const nlohmann::json& nodes) {
    std::map<std::string, nlohmann::json> found;
    for_each_node(nodes, [&](const nlohmann::json& node) { found.emplace(node.at("path").get<std::string>(), node); });
    return found;
}
