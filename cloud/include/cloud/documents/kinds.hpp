#pragma once
// The four trading documents share one model; what tells them apart is
// this table: their party, the permission codes of each step and the line
// layout their totals follow. What a kind means for stock is stock's own
// table (stock/stock_kinds.hpp).
#include <string_view>
#include <vector>

#include "cloud/stock/stock_kinds.hpp"

namespace cloud::documents {

struct Kind {
    std::string_view key;          // "sales": the bill type and the stored kind
    std::string_view path;         // "sales/orders/"
    std::string_view code_prefix;  // "sales-orders": "-create", "-approve", ...
    std::string_view layout;       // the entry layout whose total_money column counts
    bool customer = true;          // party: customer, else supplier
    bool undo_later_steps = true;  // undo from 3/4 back to 2 (orders, not returns)
    bool delivers = false;         // deliver 2 -> 3 and updateOrders (sales orders)
    std::string_view title{};      // "销售单": the export's sheet
    // Holders of this code pick the kind's open documents to settle.
    std::string_view settle_code{};

    const stock::TradingStock& stock() const { return *stock::trading_stock(key); }
    bool stock_out() const { return !stock::incoming(stock().stk_type); }
};

const std::vector<Kind>& kinds();
const Kind* find_kind(std::string_view key);

}  // namespace cloud::documents
