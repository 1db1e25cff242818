#pragma once
// The four trading documents share one model; what tells them apart is
// this table: their party, their stock direction, the permission codes of
// each step and the line layout their totals follow.
#include <string_view>
#include <vector>

namespace cloud::documents {

struct Kind {
    std::string_view key;          // "sales": the bill type and the stored kind
    std::string_view path;         // "sales/orders/"
    std::string_view code_prefix;  // "sales-orders": "-create", "-approve", ...
    std::string_view stock_code;   // the kind's own stock step code
    std::string_view stock_any;    // the stock code that also allows the step
    std::string_view layout;       // the entry layout whose total_money column counts
    bool customer = true;          // party: customer, else supplier
    bool stock_out = true;         // the stock step takes goods out
    bool undo_later_steps = true;  // undo from 3/4 back to 2 (orders, not returns)
    bool delivers = false;         // deliver 2 -> 3 and updateOrders (sales orders)
    int stk_type = 0;              // the kind of the stock documents of its stock step
    std::string_view title{};      // "销售单": the export's sheet
};

const std::vector<Kind>& kinds();
const Kind* find_kind(std::string_view key);

}  // namespace cloud::documents
