#include "cloud/company/reset_registry.hpp"

namespace cloud::company {

const std::vector<std::string_view>& reset_kinds() {
    static const std::vector<std::string_view> kinds{"sales", "purchase", "stock",  "finance", "goods",
                                                     "store", "supplier", "member", "config"};
    return kinds;
}

// Built-in records (fund accounts, warehouses), the organisation, the
// chart of subjects, dictionaries, numbering and code counters outlive a
// reset: numbers and codes handed out are never handed out again.
const std::vector<ResetTable>& reset_tables() {
    static const std::vector<ResetTable> tables{
        {"goods_categories", "goods"},
        {"goods_brands", "goods"},
        {"goods_units", "goods"},
        {"goods_props", "goods"},
        {"goods", "goods"},
        {"goods_skus", "goods"},
        {"party_categories", "store", "type IN ('store', 'area')"},
        {"party_categories", "supplier", "type = 'supplier'"},
        {"party_tags", "store", "type = 'store'"},
        {"party_tags", "supplier", "type = 'supplier'"},
        {"parties", "store", "kind = 1"},
        {"parties", "supplier", "kind = 2"},
        {"roles", "member"},
        {"members", "member", "role <> 'creator'"},
        {"setting_data", "config"},
        {"theme_data", "config"},
        {"parked_drafts", "sales", "orders_type IN ('sales', 'sales-refund', 'deliver')"},
        {"parked_drafts", "purchase", "orders_type IN ('purchase', 'purchase-refund')"},
        {"parked_drafts", "stock", "orders_type IN ('stock', 'invetak', 'transfer')"},
        {"parked_drafts", "finance", "orders_type IN ('receipt', 'payment', 'chargeoff', 'finTransfer', 'dailyIncpay')"},
        {"fund_accounts", kept},
        {"warehouses", kept},
        {"departments", kept},
        {"acc_subjects", kept},
        {"dicts", kept},
        {"dict_items", kept},
        {"bill_no_rules", kept},
        {"bill_numbers", kept},
        {"code_counters", kept},
        {"business_scenes", kept},
        {"printers", kept},
        {"print_tasks", kept},
        // Stored files stay in storage, where pictures in kept records point.
        {"files", kept},
    };
    return tables;
}

}  // namespace cloud::company
