/*
 * Holds the fixed table of the four trading document kinds and looks one up by its key.
 */
#include "cloud/documents/kinds.hpp"

#include <algorithm>

namespace cloud::documents {

const std::vector<Kind>& kinds() {
    // The vector is built once on first call and never changed, so pointers from find_kind stay
    // valid for the program's life.
    static const std::vector<Kind> table{
        {"sales", "sales/orders/", "sales-orders", "salesOrdersForm", true, true, true, "销售单", "receipt-orders-create"},
        {"sales-refund", "sales/refund/", "sales-refund", "salesRefundForm", true, false, false, "销售退单", "payment-orders-create"},
        {"purchase", "purchase/orders/", "purchase-orders", "purchaseOrdersForm", false, true, false, "进货单", "payment-orders-create"},
        {"purchase-refund", "purchase/refund/", "purchase-refund", "purchaseRefundForm", false, false, false, "进货退单",
         "receipt-orders-create"},
    };
    return table;
}

const Kind* find_kind(std::string_view key) {
    const auto& table = kinds();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Kind& kind) { return kind.key == key; });
    // An unknown key yields nullptr, which callers must check.
    return found == table.end() ? nullptr : &*found;
}

}  // namespace cloud::documents
