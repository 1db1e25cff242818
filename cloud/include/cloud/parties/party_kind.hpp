#pragma once
// Customers and suppliers share one table told apart by kind; what differs
// between them (messages, code prefix, who may see whose records) is here.
#include <optional>
#include <string_view>

#include "cloud/domain/membership.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::parties {

enum class Kind { customer = 1, supplier = 2 };

struct KindRules {
    Kind kind;
    std::string_view type;           // the group and tag type: "store", "supplier"
    std::string_view code_prefix;    // of generated codes: "KH", "GY"
    std::string_view name_required;  // "请输入客户名称"
    std::string_view missing;        // "客户不存在"
    std::string_view code_taken;     // "客户编号已存在"
    masterdata::Entry entry;         // what documents and settlement register on
    bool has_tags;                   // customers carry tags and groups; suppliers none
    bool kept_per_member;            // customers are seen and changed per related member
};

const KindRules& rules(Kind kind);

// Without "query-store-all" a member sees only the customers related to
// them; without "update-store-all" changes only those. Administrators
// (and every member for suppliers) see and change all.
bool sees_all(const Scope& scope, Kind kind);
bool changes_all(const Scope& scope, Kind kind);
// The customers the member sees, as a condition on a party id `column` of
// another table with its bound values; nullopt when they see them all.
std::optional<OwnerCondition> seen_customers(const Scope& scope, std::string_view column);
// Whether the member sees the party `id` of `kind` (every supplier is seen).
bool sees_party(const Scope& scope, Kind kind, std::string_view id);
bool is_administrator(const Scope& scope);

}  // namespace cloud::parties
