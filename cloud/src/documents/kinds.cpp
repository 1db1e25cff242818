#include "cloud/documents/kinds.hpp"

#include <algorithm>

namespace cloud::documents {

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table{
        {"sales", "sales/orders/", "sales-orders", "sales-orders-outstock", "stock-out", "salesOrdersForm", true, true, true, true},
        {"sales-refund", "sales/refund/", "sales-refund", "sales-refund-intostock", "stock-into", "salesRefundForm", true, false, false},
        {"purchase", "purchase/orders/", "purchase-orders", "purchase-orders-intostock", "stock-into", "purchaseOrdersForm", false, false,
         true},
        {"purchase-refund", "purchase/refund/", "purchase-refund", "purchase-refund-outstock", "stock-out", "purchaseRefundForm", false,
         true, false},
    };
    return table;
}

const Kind* find_kind(std::string_view key) {
    const auto& table = kinds();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Kind& kind) { return kind.key == key; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace cloud::documents
