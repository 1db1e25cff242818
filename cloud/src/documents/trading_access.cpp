/*
 * Shared helpers for the trading document rules: permission codes built from a kind's prefix and a
 * step, membership checks, the owner and visibility rules applied to a document's creating user
 * and member, and the two standard refusals.
 */
#include "trading_access.hpp"

namespace cloud::documents {

std::string kind_code(const Kind& kind, std::string_view step) { return std::string{kind.code_prefix} + "-" + std::string{step}; }

// True as soon as one code is held; an empty list gives false.
bool holds_any(const Membership& member, std::initializer_list<std::string> codes) {
    for (const auto& code : codes) {
        if (member.holds(code)) return true;
    }
    return false;
}

bool owns(const TradingOrder& order, const Membership& member) { return cloud::owns(member, order.create_uid, order.create_mid); }

bool sees(const TradingOrder& order, const Membership& member) { return cloud::sees(member, order.create_uid, order.create_mid); }

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }

}  // namespace cloud::documents
