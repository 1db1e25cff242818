/*
 * Assembles the gateway's actions and wires each area's rules into the shared Services.
 * all_actions() fills one Registry by calling every area's add function. Its overload with printer
 * and delivery peers starts from that registry and then adds the actions that need those peers.
 * add_area_rules registers into Services each area's usage checks, the trading document kinds as
 * stock sources and document listeners, and the goods extensions that stock and last prices bring.
 */
#include "cloud/actions/areas.hpp"

#include "cloud/documents/last_prices.hpp"
#include "cloud/documents/trading_stock.hpp"
#include "cloud/documents/trading_usage.hpp"
#include "cloud/company/members.hpp"
#include "cloud/deliver/deliver_links.hpp"
#include "cloud/goods/goods_usage.hpp"
#include "cloud/parties/party_links.hpp"
#include "cloud/parties/party_list.hpp"
#include "cloud/settlement/party_figures.hpp"
#include "cloud/settlement/settle_usage.hpp"
#include "cloud/stock/goods_stock.hpp"
#include "cloud/stock/stock_usage.hpp"

namespace cloud::actions {

Registry all_actions() {
    Registry registry;
    add_session_actions(registry);
    add_login_actions(registry);
    add_goods_master_actions(registry);
    add_goods_actions(registry);
    add_party_master_actions(registry);
    add_organisation_actions(registry);
    add_dictionary_actions(registry);
    add_setting_actions(registry);
    add_subject_actions(registry);
    add_finance_actions(registry);
    add_warehouse_actions(registry);
    add_region_actions(registry);
    add_pending_actions(registry);
    add_formula_actions(registry);
    add_member_actions(registry);
    add_scene_actions(registry);
    add_party_actions(registry);
    add_trading_actions(registry);
    add_stock_actions(registry);
    add_stock_trace_actions(registry);
    add_stock_goods_actions(registry);
    add_stock_warning_actions(registry);
    add_executable_actions(registry);
    add_company_actions(registry);
    add_reset_actions(registry);
    add_sample_actions(registry);
    add_print_template_actions(registry);
    add_report_actions(registry);
    return registry;
}

// Builds the peerless set first, so the two registries differ only by the printer and delivery
// actions.
Registry all_actions(const PrinterPeers& printing, const DeliverPeers& delivery) {
    Registry registry = all_actions();
    add_printer_actions(registry, printing);
    add_deliver_actions(registry, delivery);
    return registry;
}

void add_area_rules(Services& services) {
    goods::register_usage(services.usage);
    parties::add_party_usage(services.usage);
    documents::register_usage(services.usage);
    services.goods.answer_fields.push_back(documents::add_last_prices);
    // Registers the trading kinds in services.stock_sources, the map by kind key that stock saves
    // and voids consult for a source's lines and stocked counts.
    documents::register_sources(services.stock_sources, services.document_listeners);
    settlement::listen_to_documents(services.document_listeners);
    settlement::register_usage(services.usage);
    company::add_organisation_usage(services.usage);
    services.goods.supplier_name = parties::supplier_name;
    stock::register_usage(services.usage);
    // Adds to the goods extensions the stock_num reads, the filterStockEmpty filter and the
    // opening stock booked after a goods save.
    stock::extend_goods(services.goods);
    deliver::register_readers(services.record_readers);
}

}  // namespace cloud::actions
