#pragma once
// Who may move stock in a warehouse, and approve or void a stock document.
#include <cstdint>
#include <string>
#include <string_view>

#include "cloud/domain/scope.hpp"

namespace cloud::stock {

// "all-wh" or "wh-" + the warehouse id; administrators hold every code.
bool holds_warehouse(const Scope& scope, std::string_view warehouse_id);

bool may_approve(const Scope& scope);

// Administrators always; the creator in state 0; holders of
// "approve-orders-all" or "stock-orders-delete" in states 0 and 1.
bool may_void(const Scope& scope, std::string_view create_uid, std::int64_t state);

}  // namespace cloud::stock
