#pragma once
#include <nlohmann/json.hpp>

#include "cloud/company/membership.hpp"

namespace cloud::actions {

// The pages a membership may open, as the client's route tree.
nlohmann::json route_tree_for_membership(const company::Membership& membership);

}  // namespace cloud::actions
