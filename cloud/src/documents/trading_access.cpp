#include "trading_access.hpp"

namespace cloud::documents {

std::string kind_code(const Kind& kind, std::string_view step) { return std::string{kind.code_prefix} + "-" + std::string{step}; }

bool holds_any(const company::Membership& member, std::initializer_list<std::string> codes) {
    for (const auto& code : codes) {
        if (member.holds(code)) return true;
    }
    return false;
}

bool owns(const TradingOrder& order, const company::Membership& member) {
    return order.create_uid == member.user_id || (!order.create_mid.empty() && order.create_mid == member.member_id);
}

bool sees(const TradingOrder& order, const company::Membership& member) { return owns(order, member) || member.holds(query_all); }

bool hides_costs(const company::Membership& member) { return !member.holds("bid-price") || !member.holds("cost-price"); }

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }

}  // namespace cloud::documents
