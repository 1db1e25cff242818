#include "cloud/actions/areas.hpp"

namespace cloud::actions {

Registry all_actions() {
    Registry registry;
    add_session_actions(registry);
    add_login_actions(registry);
    return registry;
}

}  // namespace cloud::actions
