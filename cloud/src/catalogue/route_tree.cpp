/*
 * Gives the route tree a set of rights may see: the embedded tree, parsed once, is returned whole
 * for all rights and filtered otherwise.
 */
#include "cloud/catalogue/route_tree.hpp"

#include "embedded_data.hpp"
#include "route_filter.hpp"

namespace cloud::catalogue {
namespace {

const nlohmann::json& full_tree() {
    static const auto tree = nlohmann::json::parse(embedded::route_tree_json());
    return tree;
}

}  // namespace

nlohmann::json route_tree_for(const Rights& rights) {
    if (rights.all) {
        return full_tree();
    }
    return filter_routes(full_tree(), rights);
}

}  // namespace cloud::catalogue
