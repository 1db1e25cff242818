#include "cloud/stock/stock_kinds.hpp"

#include <array>

namespace cloud::stock {
namespace {

constexpr std::array<StockKind, 12> kinds{{
    {0, "库存调整", ""},
    {2, "采购入库", "purchase"},
    {3, "销售退货", "sales-refund"},
    {4, "调拨入库", "transfer"},
    {1, "库存报溢", ""},
    {9, "其他入库", ""},
    {-1, "销售出库", "sales"},
    {-2, "采购退货", "purchase-refund"},
    {-3, "借调出库", ""},
    {-4, "调拨出库", "transfer"},
    {-5, "报损出库", "loss"},
    {-9, "其他出库", ""},
}};

}  // namespace

std::optional<StockKind> stock_kind(int value) {
    for (const auto& kind : kinds) {
        if (kind.value == value) return kind;
    }
    return std::nullopt;
}

std::optional<int> kind_for_source(std::string_view source_kind) {
    for (const auto& kind : kinds) {
        if (!source_kind.empty() && kind.source_kind == source_kind) return kind.value;
    }
    return std::nullopt;
}

}  // namespace cloud::stock
