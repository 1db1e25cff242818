/*
 * Builds permission checks and SQL conditions for stock documents from the caller's membership
 * codes. A SourceCondition pairs SQL text with its bound values, and joined combines them. "1"
 * means no limit, and "0" comes from joining nothing. where_readable requires writer codes, held
 * warehouses and ownership together, then ORs that with written_readable and with each source's
 * own readable condition.
 */
#include "stock_rights.hpp"

#include <vector>

#include "cloud/stock/stock_kinds.hpp"
#include "executable_kind.hpp"

namespace cloud::stock {
namespace {

constexpr std::string_view warehouse_prefix = "wh-";

// A scope without a membership holds no code.
bool holds(const Scope& scope, const std::string& code) { return scope.membership && scope.membership->holds(code); }

// Conditions joined by `glue`, their values in order.
SourceCondition joined(const std::vector<SourceCondition>& parts, std::string_view glue) {
    // Joining ["a"] and ["b"] with " OR " gives "(a) OR (b)". Joining nothing gives "0", which
    // matches no row.
    SourceCondition whole{parts.empty() ? "0" : ""};
    for (const auto& part : parts) {
        whole.sql += (whole.sql.empty() ? "(" : std::string{glue} + "(") + part.sql + ")";
        whole.values.insert(whole.values.end(), part.values.begin(), part.values.end());
    }
    return whole;
}

// A code that writes stock documents of the document's direction or source kind.
SourceCondition writer_codes(const Scope& scope) {
    // Holding stock-orders covers every direction. stock-into includes adjustments, since it takes
    // stk_type 0 as well.
    if (holds(scope, "stock-orders")) return {"1"};
    std::vector<SourceCondition> held;
    if (holds(scope, "stock-into")) held.push_back({"b.stk_type >= 0"});
    if (holds(scope, "stock-out")) held.push_back({"b.stk_type < 0"});
    for (const auto& source : trading_stocks()) {
        // Each held trading code allows documents of its source kind, bound as a value.
        if (holds(scope, std::string{source.stock_code})) held.push_back({"b.rel_orders_type = ?", {std::string{source.source_kind}}});
    }
    return joined(held, " OR ");
}

// Only query_all lifts the limit to the caller's own documents.
SourceCondition owned(const Scope& scope) {
    if (holds(scope, query_all)) return {"1"};
    return {"b.create_uid = ?", {scope.user_id}};
}

}  // namespace

// Either code is enough: all-wh or the prefix followed by this warehouse id.
bool holds_warehouse(const Scope& scope, std::string_view warehouse_id) {
    return holds(scope, "all-wh") || holds(scope, std::string{warehouse_prefix} + std::string{warehouse_id});
}

SourceCondition held_warehouses(const Scope& scope, const std::string& column) {
    if (holds(scope, "all-wh")) return {"1"};
    std::vector<SourceCondition> held;
    // scope.membership must be set here; both callers in this file check it before calling.
    for (const auto& code : scope.membership->permissions) {
        if (code.starts_with(warehouse_prefix)) held.push_back({column + " = ?", {code.substr(warehouse_prefix.size())}});
    }
    return joined(held, " OR ");
}

void where_readable(const Scope& scope, const Sources& sources, list::Query& query) {
    if (!scope.membership || scope.membership->holds_all()) return;
    // The three parts must all hold for the caller's writer-code route to apply.
    std::vector<SourceCondition> readable{joined({writer_codes(scope), held_warehouses(scope, "b.warehouse_id"), owned(scope)}, " AND ")};
    if (auto written = written_readable(scope)) readable.push_back(std::move(*written));
    for (const auto& [kind, source] : sources) {
        if (!source.readable) continue;
        if (auto condition = source.readable(scope, "b.rel_orders_id")) {
            // The kind goes first because it binds the first placeholder of the combined text.
            condition->values.insert(condition->values.begin(), kind);
            readable.push_back({"b.rel_orders_type = ? AND (" + condition->sql + ")", std::move(condition->values)});
        }
    }
    auto whole = joined(readable, " OR ");
    query.where(whole.sql, std::move(whole.values));
}

void where_held_warehouses(const Scope& scope, list::Query& query, std::string_view unmatched) {
    if (!scope.membership || scope.membership->holds_all()) return;
    auto held = held_warehouses(scope, "b.warehouse_id");
    // The unmatched condition is placed ahead of the held warehouses and ORed with them.
    if (!unmatched.empty()) held.sql = "(" + std::string{unmatched} + ") OR " + held.sql;
    query.where(held.sql, std::move(held.values));
}

bool may_approve(const Scope& scope) { return holds(scope, "stock-orders-approve") || holds(scope, "approve-orders-all"); }

// Above state 1, only holders of every code may void.
bool may_void(const Scope& scope, std::string_view create_uid, std::int64_t state) {
    if (scope.membership && scope.membership->holds_all()) return true;
    if (state == 0 && create_uid == scope.user_id) return true;
    return state <= 1 && (holds(scope, "approve-orders-all") || holds(scope, "stock-orders-delete"));
}

}  // namespace cloud::stock
