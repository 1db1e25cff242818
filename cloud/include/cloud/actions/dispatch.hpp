#pragma once
// Runs one action call: finds the action, checks session, membership and
// permission, and runs the handler in one transaction that is rolled back
// when the action fails.
#include <nlohmann/json.hpp>

#include "cloud/actions/registry.hpp"
#include "cloud/functions/functions.hpp"
#include "cloud/services.hpp"

namespace cloud::actions {

nlohmann::json dispatch(const Registry& registry, Services& services, const nlohmann::json& args);

// The cloud function ("pelor-app", "pelor-common") over a registry.
functions::Function action_function(const Registry& registry, Services& services);

}  // namespace cloud::actions
