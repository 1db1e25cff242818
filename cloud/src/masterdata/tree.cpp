/*
 * Nests a flat row list into a tree by matching each row's parent field against the _id of other
 * rows. as_tree indexes rows by parent value, then starts a branch at each row whose parent is
 * empty or absent from the list. with_children copies a row and attaches its child rows
 * recursively, recording each placed index so a row is attached at most once.
 */
#include <map>
#include <set>
#include <string>

#include "cloud/masterdata/records.hpp"

namespace cloud::masterdata {
namespace {

using nlohmann::json;

json with_children(const json& rows, std::size_t index, const std::multimap<std::string, std::size_t>& by_parent,
                   std::set<std::size_t>& placed) {
    placed.insert(index);
    json node = rows[index];
    json children = json::array();
    const auto [first, last] = by_parent.equal_range(node.value("_id", std::string{}));
    for (auto child = first; child != last; ++child) {
        // placed keeps a row from being attached twice, for example when two rows share one _id.
        if (!placed.contains(child->second)) children.push_back(with_children(rows, child->second, by_parent, placed));
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace

json as_tree(const json& rows, std::string_view parent_field) {
    std::set<std::string> ids;
    std::multimap<std::string, std::size_t> by_parent;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ids.insert(rows[i].value("_id", std::string{}));
        by_parent.emplace(rows[i].value(std::string{parent_field}, std::string{}), i);
    }
    json tree = json::array();
    std::set<std::size_t> placed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto parent = rows[i].value(std::string{parent_field}, std::string{});
        // A row whose parent is not among these rows becomes a root, so rows whose parent was
        // filtered or paged out still appear at the top level.
        if (parent.empty() || !ids.contains(parent)) tree.push_back(with_children(rows, i, by_parent, placed));
    }
    return tree;
}

}  // namespace cloud::masterdata
