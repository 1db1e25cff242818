/*
 * Turns the embedded route tree into menu records for the menu screens. The full tree, taken with
 * all rights, is converted once into a cached list of items, and lookups by id and the option tree
 * read from that list. page_ids_for instead filters the tree for the given rights on each call. An
 * item's id and path are both the node's path, and its parent id is the parent's path, empty at
 * the top level.
 */
#include "cloud/catalogue/menu_items.hpp"

namespace cloud::catalogue {
namespace {

std::string text_of(const nlohmann::json& node, const char* key) {
    const auto found = node.find(key);
    // A missing key or a non-string value gives an empty string rather than throwing.
    return found != node.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::string codes_of(const nlohmann::json& node) {
    const auto permission = node.find("permission");
    // A list is joined with commas, skipping non-strings, e.g. ["a","b",3] gives "a,b"; a single
    // string is kept as it is, and any other value gives an empty string.
    if (permission == node.end() || !permission->is_array()) return text_of(node, "permission");
    std::string joined;
    for (const auto& code : *permission) {
        if (!code.is_string()) continue;
        if (!joined.empty()) joined += ",";
        joined += code.get<std::string>();
    }
    return joined;
}

bool is_group(const nlohmann::json& node) { return text_of(node, "component") == "Layout"; }

// Children are built first, with this node's path as their parentId. Layout nodes become type 1
// and every other node type 2. Absent fields take defaults such as sort 0 and hidden false, while
// status, breadcrumb, showInTabs and alwaysShow are the same for every item.
nlohmann::json item_of(const nlohmann::json& node, const std::string& parent_id) {
    const std::string id = text_of(node, "path");
    auto children = nlohmann::json::array();
    for (const auto& child : node.value("children", nlohmann::json::array())) children.push_back(item_of(child, id));
    return {{"id", id},
            {"type", is_group(node) ? 1 : 2},
            {"parentId", parent_id},
            {"title", text_of(node, "title")},
            {"path", id},
            {"component", text_of(node, "component")},
            {"redirect", text_of(node, "redirect")},
            {"permission", codes_of(node)},
            {"icon", text_of(node, "icon")},
            {"svgIcon", text_of(node, "svgIcon")},
            {"sort", node.value("sort", 0)},
            {"hidden", node.value("hidden", false)},
            {"keepAlive", node.value("keepAlive", false)},
            {"status", 1},
            {"breadcrumb", true},
            {"showInTabs", true},
            {"alwaysShow", false},
            {"children", std::move(children)}};
}

// Depth-first and in order, so when two routes share a path the earlier one is returned.
const nlohmann::json* find_item(const nlohmann::json& items, const std::string& id) {
    for (const auto& item : items) {
        if (item["id"] == id) return &item;
        if (const auto* found = find_item(item["children"], id)) return found;
    }
    return nullptr;
}

nlohmann::json options_of(const nlohmann::json& items) {
    auto options = nlohmann::json::array();
    for (const auto& item : items) {
        options.push_back({{"id", item["id"]}, {"title", item["title"]}, {"children", options_of(item["children"])}});
    }
    return options;
}

// Adds the path of every non-Layout node at any depth, in tree order; a group's own path is left
// out but its pages are kept.
void collect_pages(const nlohmann::json& nodes, nlohmann::json& ids) {
    for (const auto& node : nodes) {
        if (!is_group(node)) ids.push_back(text_of(node, "path"));
        collect_pages(node.value("children", nlohmann::json::array()), ids);
    }
}

}  // namespace

const nlohmann::json& menu_items() {
    // Built on first use and reused by every later call.
    static const nlohmann::json items = [] {
        auto list = nlohmann::json::array();
        for (const auto& node : route_tree_for({.all = true})) list.push_back(item_of(node, ""));
        return list;
    }();
    return items;
}

std::optional<nlohmann::json> menu_item(const std::string& id) {
    const auto* found = find_item(menu_items(), id);
    if (!found) return std::nullopt;
    return *found;
}

nlohmann::json menu_options() { return options_of(menu_items()); }

nlohmann::json page_ids_for(const Rights& rights) {
    auto ids = nlohmann::json::array();
    collect_pages(route_tree_for(rights), ids);
    return ids;
}

}  // namespace cloud::catalogue
