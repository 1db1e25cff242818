#pragma once
// The kinds of stock movement: the sign gives the direction, 0 (库存调整)
// is written only by the cloud and counts as incoming.
#include <optional>
#include <string_view>

namespace cloud::stock {

struct StockKind {
    int value = 0;
    std::string_view name;
    std::string_view source_kind;  // the document kind it is made from; empty when none
};

std::optional<StockKind> stock_kind(int value);
// The kind a stock document made from `source_kind` has.
std::optional<int> kind_for_source(std::string_view source_kind);

inline bool incoming(int stk_type) { return stk_type >= 0; }

}  // namespace cloud::stock
