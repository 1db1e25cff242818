/*
 * Hands out sequence numbers per company and kind from one upsert: the first call for a pair
 * stores and returns 1, and each later call increments and returns the new value.
 */
#include "cloud/codes/code_counter.hpp"

#include <optional>

namespace cloud::codes {

Result<std::int64_t> next_number(const Scope& scope, std::string_view kind) {
    auto row = scope.db.query(
        "INSERT INTO code_counters (company_id, kind, last_value) VALUES (?, ?, 1) "
        "ON CONFLICT (company_id, kind) DO UPDATE SET last_value = last_value + 1 RETURNING last_value",
        scope.company_id, kind);
    std::optional<std::int64_t> number;
    while (row.next()) number = row.integer(0);
    if (!number || !scope.db.ok()) return Refusal{"SYSTEM_ERROR", "编码生成失败，请稍后重试"};
    return *number;
}

}  // namespace cloud::codes
