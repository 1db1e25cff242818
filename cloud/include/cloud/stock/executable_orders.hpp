#pragma once
// Transfers between warehouses and inventory counts: made, approved,
// executed into stock documents that name them as their source, completed
// or voided with those documents.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/stock/stock_sources.hpp"

namespace cloud::stock {

enum class Executable { transfer, count };

// The bill type, source key and path segment: "transfer", "invetak".
std::string_view executable_key(Executable executable);
// The code prefix its actions need: "stock-transfer", "stock-invetak".
std::string_view executable_codes(Executable executable);

// Those the caller may read: its own (all with "query-orders-all") in a
// warehouse it holds (a transfer: either of its two).
nlohmann::json list_executables(const Scope& scope, Executable executable, const nlohmann::json& request);
Result<nlohmann::json> get_executable(const Scope& scope, Executable executable, std::string_view id);

// Creates (empty `id`) or edits one in state 0; answers its id. Fields the
// cloud keeps (number, state, maker, figures) are never taken from `data`.
Result<std::string> save_executable(const Scope& scope, Executable executable, std::string_view id, const nlohmann::json& data);

Outcome approve_executable(const Scope& scope, Executable executable, std::string_view id);
// 1 → 2: writes its stock documents, all or none.
Outcome execute_executable(const Scope& scope, const Sources& sources, Executable executable, std::string_view id);
Outcome complete_executable(const Scope& scope, Executable executable, std::string_view id);
// Voids it with the stock documents it wrote, the incoming one first.
Outcome void_executable(const Scope& scope, const Sources& sources, Executable executable, std::string_view id);

}  // namespace cloud::stock
