#pragma once
// Each area registers its actions from its own source file; adding an area
// is adding its file and one line in areas.cpp.
#include "cloud/actions/registry.hpp"

namespace cloud::actions {

void add_session_actions(Registry& registry);  // "user/..."
void add_login_actions(Registry& registry);    // "login/..."
void add_goods_master_actions(Registry& registry);   // "goods/category|brand|units|props/..."
void add_party_master_actions(Registry& registry);   // "system/category|tag|area/..."
void add_organisation_actions(Registry& registry);   // "organization/department|role/..."
void add_dictionary_actions(Registry& registry);     // "system/dict/..."
void add_setting_actions(Registry& registry);        // "system/setting/..."
void add_subject_actions(Registry& registry);        // "finance/subject/..."
void add_warehouse_actions(Registry& registry);      // "stock/warehouse/..."
void add_region_actions(Registry& registry);         // "common/getRegions"
void add_party_actions(Registry& registry);          // "store/index/...", "supplierv2/index/..."

// The registry of every area.
Registry all_actions();

}  // namespace cloud::actions
