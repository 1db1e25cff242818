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
    // The transfer or count that writes documents of this kind when it is
    // executed; empty when none does.
    std::string_view written_by{};
};

// The keys transfers and counts give the stock documents they write, as
// their `rel_orders_type` and `written_by`.
inline constexpr std::string_view transfer_writer = "transfer";
inline constexpr std::string_view count_writer = "invetak";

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

// The kind a stock document made from the trading kind `source_kind` has;
// nothing for any other kind, transfers and counts included.
std::optional<int> kind_for_source(std::string_view source_kind);

}  // namespace cloud::stock
