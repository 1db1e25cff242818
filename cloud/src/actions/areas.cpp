#include "cloud/actions/areas.hpp"

namespace cloud::actions {

Registry all_actions() {
    Registry registry;
    add_session_actions(registry);
    add_login_actions(registry);
    add_goods_master_actions(registry);
    add_party_master_actions(registry);
    add_organisation_actions(registry);
    add_dictionary_actions(registry);
    add_setting_actions(registry);
    add_subject_actions(registry);
    add_warehouse_actions(registry);
    add_region_actions(registry);
    add_party_actions(registry);
    return registry;
}

}  // namespace cloud::actions
