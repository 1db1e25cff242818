#pragma once
// Who may move stock in a warehouse, read, approve or void a stock document.
#include <cstdint>
#include <string>
#include <string_view>

#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"
#include "cloud/stock/stock_sources.hpp"

namespace cloud::stock {

// "all-wh" or "wh-" + the warehouse id; administrators hold every code.
bool holds_warehouse(const Scope& scope, std::string_view warehouse_id);
// `column` names a warehouse the caller holds, as a condition ("1" with "all-wh").
SourceCondition held_warehouses(const Scope& scope, const std::string& column);

// Limits `query` (stock documents as "b") to those the caller may read:
// with "stock-orders" or a code that writes documents of their direction
// or source kind, in warehouses it holds, its own unless it holds
// "query-orders-all"; and those made from a source document it may read.
void where_readable(const Scope& scope, const Sources& sources, list::Query& query);

// Limits `query` to rows of "b.warehouse_id" the caller holds, and those
// where `unmatched` holds (a left join's missing row) when given.
void where_held_warehouses(const Scope& scope, list::Query& query, std::string_view unmatched = {});

bool may_approve(const Scope& scope);

// Administrators always; the creator in state 0; holders of
// "approve-orders-all" or "stock-orders-delete" in states 0 and 1.
bool may_void(const Scope& scope, std::string_view create_uid, std::int64_t state);

}  // namespace cloud::stock
