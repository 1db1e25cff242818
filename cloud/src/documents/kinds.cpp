#include "cloud/documents/kinds.hpp"

#include <algorithm>

namespace cloud::documents {

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table{
        {"sales", "sales/orders/", "sales-orders", "sales-orders-outstock", "stock-out", "salesOrdersForm", true, true, true, true, -1,
         "销售单"},
        {"sales-refund", "sales/refund/", "sales-refund", "sales-refund-intostock", "stock-into", "salesRefundForm", true, false, false,
         false, 3, "销售退单"},
        {"purchase", "purchase/orders/", "purchase-orders", "purchase-orders-intostock", "stock-into", "purchaseOrdersForm", false, false,
         true, false, 2, "进货单"},
        {"purchase-refund", "purchase/refund/", "purchase-refund", "purchase-refund-outstock", "stock-out", "purchaseRefundForm", false,
         true, false, false, -2, "进货退单"},
    };
    return table;
}

const Kind* find_kind(std::string_view key) {
    const auto& table = kinds();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Kind& kind) { return kind.key == key; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace cloud::documents
