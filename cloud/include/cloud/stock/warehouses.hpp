#pragma once
// Warehouses and their lock: a locked warehouse takes no stock movement
// until it is unlocked.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/record_type.hpp"

namespace cloud::stock {

const masterdata::RecordType& warehouse_record();

// The editor's switch knows only 1 and 0: saving a locked warehouse keeps
// it locked, so an edit during a count cannot let stock move.
Result<nlohmann::json> save_warehouse(const Scope& scope, std::string_view id, nlohmann::json data);

// Refuses deleting the default warehouse and a locked one.
std::string refuse_default_or_locked(const Scope& scope, std::string_view id);

// Locks, or unlocks to the state the warehouse had before its lock.
Outcome set_warehouse_lock(const Scope& scope, std::string_view id, bool locked);

}  // namespace cloud::stock
