#pragma once
// The kinds of stock movement: the sign gives the direction, 0 (库存调整)
// is written only by the cloud and counts as incoming. Beside them, what
// each trading document kind means for stock, held here once so that stock,
// documents and the actions read the same table.
#include <optional>
#include <string_view>
#include <vector>

namespace cloud::stock {

struct StockKind {
    int value = 0;
    std::string_view name;
    // The document kind other than a trading document it is made from;
    // empty when none.
    std::string_view source_kind{};
};

std::optional<StockKind> stock_kind(int value);

inline bool incoming(int stk_type) { return stk_type >= 0; }
// The code that allows every stock document of that direction.
inline std::string_view direction_code(int stk_type) { return incoming(stk_type) ? "stock-into" : "stock-out"; }

struct TradingStock {
    std::string_view source_kind;  // "sales": the trading document kind
    int stk_type = 0;              // the kind of the stock documents its stock step saves
    std::string_view stock_code;   // the kind's own stock step code
};

const std::vector<TradingStock>& trading_stocks();
// Nothing for a kind that is no trading document.
const TradingStock* trading_stock(std::string_view source_kind);

// The kind a stock document made from `source_kind` has.
std::optional<int> kind_for_source(std::string_view source_kind);

}  // namespace cloud::stock
