#pragma once
// Each area registers its actions from its own source file; adding an area
// is adding its file and one line in areas.cpp.
#include "cloud/actions/registry.hpp"

namespace cloud::actions {

void add_session_actions(Registry& registry);  // "user/..."
void add_login_actions(Registry& registry);    // "login/..."

// The registry of every area.
Registry all_actions();

}  // namespace cloud::actions
