#include "route_filter.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace cloud::catalogue {
namespace {

bool holds_code(const nlohmann::json& code, const Rights& rights) {
    return code.is_string() && rights.codes.contains(code.get<std::string>());
}

bool is_page(const nlohmann::json& node) {
    const auto component = node.find("component");
    if (component == node.end() || !component->is_string()) {
        return false;
    }
    const auto& name = component->get_ref<const std::string&>();
    return !name.empty() && name != "Layout" && name != "ParentView";
}

bool has_child_at(const nlohmann::json& children, const std::string& path) {
    return std::ranges::any_of(children, [&](const auto& child) { return child.value("path", "") == path; });
}

bool shows_in_menus(const nlohmann::json& node) { return !node.value("hidden", true); }

// A group opens its first page; when that page is out of reach it opens
// the first one left, preferring a menu entry.
void retarget_redirect(nlohmann::json& node) {
    const auto redirect = node.value("redirect", "");
    const auto& children = node["children"];
    if (redirect.empty() || redirect == "noRedirect" || has_child_at(children, redirect)) {
        return;
    }
    const auto entry = std::ranges::find_if(children, shows_in_menus);
    node["redirect"] = (entry != children.end() ? *entry : children.front()).at("path");
}

// Pages reached only from other screens keep their routes, but a group
// left without menu entries would show as a dead menu item.
void settle_group(nlohmann::json& group) {
    retarget_redirect(group);
    if (std::ranges::none_of(group["children"], shows_in_menus)) {
        group["hidden"] = true;
    }
}

std::optional<nlohmann::json> filter_node(const nlohmann::json& node, const Rights& rights) {
    if (!holds_permission(node.value("permission", nlohmann::json()), rights)) {
        return std::nullopt;
    }
    const auto children = node.find("children");
    if (children == node.end() || children->empty()) {
        return node;
    }
    auto kept = node;
    kept["children"] = filter_routes(*children, rights);
    if (is_page(node)) {
        return kept;
    }
    // A group whose pages are all out of reach would show as an empty menu.
    if (kept["children"].empty()) {
        return std::nullopt;
    }
    settle_group(kept);
    return kept;
}

}  // namespace

bool holds_permission(const nlohmann::json& permission, const Rights& rights) {
    if (rights.all || permission.is_null()) {
        return true;
    }
    if (permission.is_string() && permission.get_ref<const std::string&>().empty()) {
        return true;
    }
    if (permission.is_array()) {
        return std::ranges::any_of(permission, [&](const auto& code) { return holds_code(code, rights); });
    }
    return holds_code(permission, rights);
}

nlohmann::json filter_routes(const nlohmann::json& nodes, const Rights& rights) {
    auto kept = nlohmann::json::array();
    for (const auto& node : nodes) {
        if (auto visible = filter_node(node, rights)) {
            kept.push_back(std::move(*visible));
        }
    }
    return kept;
}

}  // namespace cloud::catalogue
