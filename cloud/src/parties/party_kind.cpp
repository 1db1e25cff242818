/*
 * Holds the fixed settings for customers and suppliers and the permission checks that decide which
 * parties a member sees and may change. Customers are kept per member: without the query-all
 * permission, a member sees only the customers whose create_mid is their own member id.
 * seen_customers gives other queries the same restriction as an SQL condition.
 */
#include "cloud/parties/party_kind.hpp"

#include "cloud/catalogue/permission_codes.hpp"

namespace cloud::parties {
namespace {

constexpr KindRules customer_rules{
    Kind::customer, "store", "KH", "请输入客户名称", "客户不存在", "客户编号已存在", masterdata::Entry::customer, true, true};
constexpr KindRules supplier_rules{
    Kind::supplier, "supplier", "GY", "请输入供应商名称", "供应商不存在", "供应商编号已存在", masterdata::Entry::supplier, false, false};

// False when the scope has no membership.
bool holds(const Scope& scope, const char* code) { return scope.membership && scope.membership->holds(code); }

}  // namespace

// Any kind other than customer gets the supplier rules.
const KindRules& rules(Kind kind) { return kind == Kind::customer ? customer_rules : supplier_rules; }

bool is_administrator(const Scope& scope) { return scope.membership && scope.membership->holds_all(); }

// Kinds not kept per member are always visible. Customers are visible in full only with
// customers_query_all.
bool sees_all(const Scope& scope, Kind kind) { return !rules(kind).kept_per_member || holds(scope, catalogue::codes::customers_query_all); }

// nullopt means no restriction is needed. Otherwise the condition limits the given column to the
// member's own customers, with its three parameters in placeholder order.
std::optional<OwnerCondition> seen_customers(const Scope& scope, std::string_view column) {
    if (sees_all(scope, Kind::customer)) return std::nullopt;
    return OwnerCondition{std::string{column} + " IN (SELECT id FROM parties WHERE company_id = ? AND kind = ? AND create_mid = ?)",
                          {scope.company_id, std::int64_t{static_cast<int>(Kind::customer)}, scope.membership->member_id}};
}

// Without see-all rights, the party must belong to the company and kind and have been created by
// this member.
bool sees_party(const Scope& scope, Kind kind, std::string_view id) {
    if (sees_all(scope, kind)) return true;
    return scope.db
        .query("SELECT 1 FROM parties WHERE id = ? AND company_id = ? AND kind = ? AND create_mid = ?", id, scope.company_id,
               static_cast<int>(kind), scope.membership->member_id)
        .next();
}

// Same rule as sees_all, but checked against customers_update_all.
bool changes_all(const Scope& scope, Kind kind) {
    return !rules(kind).kept_per_member || holds(scope, catalogue::codes::customers_update_all);
}

}  // namespace cloud::parties
