#pragma once
// Each area registers its actions from its own source file; adding an area
// is adding its file and one line in areas.cpp.
#include <string>

#include "cloud/actions/registry.hpp"

namespace cloud::crypto {
class SecretBox;
}
namespace cloud::printing {
class Relay;
}
namespace cloud::logistics {
using Platform = printing::Relay;
}

namespace cloud::actions {

// What the printer actions reach beyond the database: the print relay and
// the key that seals device keys.
struct PrinterPeers {
    printing::Relay& relay;
    const crypto::SecretBox& keys;
};

// What the delivery actions reach beyond the database: the logistics
// platform, the key that seals the companies' platform secrets, and this
// deployment's app key at the platform.
struct DeliverPeers {
    logistics::Platform& platform;
    const crypto::SecretBox& keys;
    std::string app_key;
};

void add_session_actions(Registry& registry);                             // "user/..."
void add_login_actions(Registry& registry);                               // "login/..."
void add_goods_master_actions(Registry& registry);                        // "goods/category|brand|units|props/..."
void add_goods_actions(Registry& registry);                               // "goods/index/..."
void add_party_master_actions(Registry& registry);                        // "system/category|tag|area/..."
void add_organisation_actions(Registry& registry);                        // "organization/department|role/..."
void add_dictionary_actions(Registry& registry);                          // "system/dict/..."
void add_setting_actions(Registry& registry);                             // "system/setting/..."
void add_subject_actions(Registry& registry);                             // "finance/subject/..."
void add_finance_actions(Registry& registry);                             // "finance/receipt|payment|chargeoff|dailyacc|account|settle/..."
void add_warehouse_actions(Registry& registry);                           // "stock/warehouse/..."
void add_region_actions(Registry& registry);                              // "common/getRegions"
void add_party_actions(Registry& registry);                               // "store/index/...", "supplierv2/index/..."
void add_formula_actions(Registry& registry);                             // "dynamic/getRowDatas"
void add_member_actions(Registry& registry);                              // "organization/member/..."
void add_scene_actions(Registry& registry);                               // "common/createSceneQrCode|getScene|scanScene|completeScene"
void add_printer_actions(Registry& registry, const PrinterPeers& peers);  // "system/printer/..." (print services)
void add_print_template_actions(Registry& registry);                      // "system/printer/...Template..."
void add_pending_actions(Registry& registry);                             // "system/pending/..."
void add_trading_actions(Registry& registry);                             // "sales|purchase/orders|refund/..."
void add_stock_actions(Registry& registry);                               // "stock/orders/..."
void add_stock_goods_actions(Registry& registry);                         // "stock/goods/..."
void add_stock_warning_actions(Registry& registry);                       // "stock/warning/..."
void add_stock_trace_actions(Registry& registry);                         // "stock/trace/..."
void add_executable_actions(Registry& registry);                          // "stock/transfer|invetak/..."
void add_deliver_actions(Registry& registry, const DeliverPeers& peers);  // "deliver/...", "extends/..."
void add_report_actions(Registry& registry);                              // "sales/report/...", "dashboard/getHomeStatsData"
void add_sample_actions(Registry& registry);                              // "/file/...", "/system/menu/...", "/system/role/getRoleMenuIds"

// The registry of every area; the printer and delivery actions only with their peers.
Registry all_actions();
Registry all_actions(const PrinterPeers& printing, const DeliverPeers& delivery);

// The usage rules and extensions every area adds to the shared services.
void add_company_actions(Registry& registry);  // "company/getCompany|saveCompany"
void add_reset_actions(Registry& registry);    // "system/reset/clearData"
void add_area_rules(Services& services);

}  // namespace cloud::actions
