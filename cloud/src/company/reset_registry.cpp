#include "cloud/company/reset_registry.hpp"

#include <utility>

namespace cloud::company {

const std::vector<std::string_view>& reset_kinds() {
    static const std::vector<std::string_view> kinds{"sales", "purchase", "stock",  "finance", "goods",
                                                     "store", "supplier", "member", "config"};
    return kinds;
}

std::string_view reset_label(std::string_view kind) {
    static const std::vector<std::pair<std::string_view, std::string_view>> labels{
        {"sales", "清除销售"}, {"purchase", "清除进货"},   {"stock", "清除库存"},  {"finance", "清除财务"},   {"goods", "清除商品"},
        {"store", "清除客户"}, {"supplier", "清除供应商"}, {"member", "清除员工"}, {"config", "清除系统配置"}};
    for (const auto& [value, label] : labels) {
        if (value == kind) return label;
    }
    return kind;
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
        {"goods_skus", "goods"},
        {"goods", "goods"},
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
        {"trading_lines", "sales", "orders_id IN (SELECT id FROM trading_orders WHERE kind IN ('sales', 'sales-refund'))"},
        {"trading_lines", "purchase", "orders_id IN (SELECT id FROM trading_orders WHERE kind IN ('purchase', 'purchase-refund'))"},
        {"trading_orders", "sales", "kind IN ('sales', 'sales-refund')"},
        {"trading_orders", "purchase", "kind IN ('purchase', 'purchase-refund')"},
        {"stock_orders", "stock"},
        {"stock_order_lines", "stock"},
        {"stock_records", "stock"},
        {"stock_flows", "stock"},
        {"stock_batches", "stock"},
        {"stock_batch_records", "stock"},
        {"stock_serials", "stock"},
        {"stock_serial_records", "stock"},
        {"stock_transfers", "stock"},
        {"stock_transfer_lines", "stock"},
        {"stock_counts", "stock"},
        {"stock_count_lines", "stock"},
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
        {"printers", "config"},
        {"print_tasks", "config"},
        // Stored files stay in storage, where pictures in kept records point.
        {"files", kept},
    };
    return tables;
}

// Documents of every kind name goods; sales are a customer's, purchases a
// supplier's. A sales or purchase document that moved stock and the stock
// document it wrote refer to each other: voiding one would reverse a move
// the other no longer records. A reference to a table applies once that
// table is registered; the areas that add money documents add theirs here.
const std::vector<ResetReference>& reset_references() {
    static const std::vector<ResetReference> references{
        {"sales", "goods"},
        {"purchase", "goods"},
        {"stock", "goods"},
        {"sales", "store"},
        {"purchase", "supplier"},
        {"sales", "stock", "trading_orders", "stock_orders_ids <> '[]'"},
        {"purchase", "stock", "trading_orders", "stock_orders_ids <> '[]'"},
        {"stock", "sales", "stock_orders", "rel_orders_type IN ('sales', 'sales-refund')"},
        {"stock", "purchase", "stock_orders", "rel_orders_type IN ('purchase', 'purchase-refund')"},
    };
    return references;
}

// A fund account's balance is its opening plus receipts minus payments; a
// document's settled amounts are what settlement documents paid, and a
// return or purchase settled in full and fully stocked waits for completion
// only while it stays settled (sales move on by delivery instead); the
// members kept by a member reset lose the roles that went with it.
const std::vector<ResetUpdate>& reset_updates() {
    static const std::vector<ResetUpdate> updates{
        {"fund_accounts", "finance", "receipts = 0, payments = 0"},
        {"trading_orders", "finance",
         "settle_state = 0, settle_money = 0, settle_discount_money = 0, settle_chargeoff_money = 0, settle_orders_ids = '[]', "
         "state = CASE WHEN state = 3 AND kind <> 'sales' THEN 2 ELSE state END"},
        {"members", "member",
         "role_ids = (SELECT json_group_array(json_each.value) FROM json_each(members.role_ids) "
         "WHERE json_each.value = 'manager-admin')"},
    };
    return updates;
}

}  // namespace cloud::company
