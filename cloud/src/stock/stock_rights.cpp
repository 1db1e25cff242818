#include "stock_rights.hpp"

namespace cloud::stock {
namespace {

bool holds(const Scope& scope, const std::string& code) { return scope.membership && scope.membership->holds(code); }

}  // namespace

bool holds_warehouse(const Scope& scope, std::string_view warehouse_id) {
    return holds(scope, "all-wh") || holds(scope, "wh-" + std::string{warehouse_id});
}

bool may_approve(const Scope& scope) { return holds(scope, "stock-orders-approve") || holds(scope, "approve-orders-all"); }

bool may_void(const Scope& scope, std::string_view create_uid, std::int64_t state) {
    if (scope.membership && scope.membership->holds_all()) return true;
    if (state == 0 && create_uid == scope.user_id) return true;
    return state <= 1 && (holds(scope, "approve-orders-all") || holds(scope, "stock-orders-delete"));
}

}  // namespace cloud::stock
