#pragma once
// A trading document as the source of stock documents: its stock step saves
// one stock document of the goods lines' remainders, its undo voids its live
// stock documents newest first, and the stock engine reports what was
// stocked back through the source each kind registers.
#include <string_view>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/listeners.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/stock/stock_sources.hpp"

namespace cloud::documents {

// What stock reports back is heard by `listeners`, which must outlive the sources.
stock::Source trading_source(const Kind& kind, const Listeners& listeners);
void register_sources(stock::Sources& sources, const Listeners& listeners);

// State 1: stocks every goods line's remainder in `warehouse_id`.
Outcome apply_stock_order(const Scope& scope, const stock::Sources& sources, const Kind& kind, std::string_view id,
                          std::string_view warehouse_id);

// Undo: 2 -> 1 by voiding the live stock documents, otherwise as cancel_order.
Outcome undo_order(const Scope& scope, const stock::Sources& sources, const Listeners& listeners, const Kind& kind, std::string_view id);

}  // namespace cloud::documents
