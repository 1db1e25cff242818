/*
 * Holds the tables of stock business types. `stock_kind` finds an entry of `kinds` by its numeric
 * value, with its label and optional writer. `trading_stocks` maps a trading document kind to the
 * stock type its stock movement uses and a further name. `trading_stock` and `kind_for_source`
 * search that table linearly and give null or nullopt for an unknown kind.
 */
#include "cloud/stock/stock_kinds.hpp"

#include <algorithm>
#include <array>

namespace cloud::stock {
namespace {

// Twelve entries; a value not listed here makes `stock_kind` return nullopt.
constexpr std::array<StockKind, 12> kinds{{
    {0, "库存调整"},
    {2, "采购入库"},
    {3, "销售退货"},
    {4, "调拨入库", transfer_writer},
    {1, "库存报溢", count_writer},
    {9, "其他入库"},
    {-1, "销售出库"},
    {-2, "采购退货"},
    {-3, "借调出库"},
    {-4, "调拨出库", transfer_writer},
    {-5, "报损出库", count_writer},
    {-9, "其他出库"},
}};

}  // namespace

std::optional<StockKind> stock_kind(int value) {
    for (const auto& kind : kinds) {
        if (kind.value == value) return kind;
    }
    return std::nullopt;
}

const std::vector<TradingStock>& trading_stocks() {
    // Built once on first call as a function-local static, so pointers returned by `trading_stock`
    // stay valid.
    static const std::vector<TradingStock> table{
        {"sales", -1, "sales-orders-outstock"},
        {"sales-refund", 3, "sales-refund-intostock"},
        {"purchase", 2, "purchase-orders-intostock"},
        {"purchase-refund", -2, "purchase-refund-outstock"},
    };
    return table;
}

const TradingStock* trading_stock(std::string_view source_kind) {
    const auto& table = trading_stocks();
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.source_kind == source_kind; });
    return found == table.end() ? nullptr : &*found;
}

std::optional<int> kind_for_source(std::string_view source_kind) {
    if (const auto* trading = trading_stock(source_kind)) return trading->stk_type;
    return std::nullopt;
}

}  // namespace cloud::stock
