#include "cloud/actions/route_tree.hpp"

namespace cloud::actions {

// Stand-in until the page catalogue is merged: no pages.
nlohmann::json route_tree_for_membership(const company::Membership&) { return nlohmann::json::array(); }

}  // namespace cloud::actions
