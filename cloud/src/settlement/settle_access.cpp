/*
 * Permission checks for settlement records, built from per-kind codes of the form prefix-step.
 * `code_prefix` maps a record kind to its prefix, with `dailyIncpay` and `transfer` given their
 * own prefixes. `may_approve` and `may_void` combine the kind's codes, the shared `approve_all`
 * and `delete_all` codes and the owner rule, and answer with one of the fixed refusals defined at
 * the end.
 */
#include "settle_access.hpp"

namespace cloud::settlement {

std::string code_prefix(std::string_view kind) {
    if (kind == "dailyIncpay") return "incpay-orders";
    if (kind == "transfer") return "transf-orders";
    return std::string{kind} + "-orders";
}

// Example: kind `receipt` and step `approve` give `receipt-orders-approve`.
std::string kind_code(std::string_view kind, std::string_view step) { return code_prefix(kind) + "-" + std::string{step}; }

bool sees_balances(const Membership& member) { return member.holds("account-query"); }

bool may_read(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid) {
    return member.holds(kind_code(kind, "query")) && sees(member, create_uid, create_mid);
}

Outcome may_approve(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid,
                    std::int64_t state) {
    // `approve_all` stands in for both the kind's approve code and ownership. Only drafts (state
    // 0) can be approved.
    if (!member.holds(kind_code(kind, "approve")) && !member.holds(approve_all)) return denied();
    if (!owns(member, create_uid, create_mid) && !member.holds(approve_all)) return denied();
    if (state != 0) return wrong_state();
    return done();
}

Outcome may_void(const Membership& member, std::string_view kind, std::string_view create_uid, std::string_view create_mid,
                 std::int64_t state) {
    if (member.holds_all()) return done();
    // A creator may void their own draft by user id alone; any other void needs the delete code or
    // `approve_all`, and a state of at most 1.
    const bool own_draft = state == 0 && create_uid == member.user_id;
    const bool by_code = (member.holds(kind_code(kind, "delete")) || member.holds(approve_all)) && state <= 1;
    if (!own_draft && !by_code) return denied();
    // Without `delete_all` or `approve_all`, the record must also be the member's own.
    if (!owns(member, create_uid, create_mid) && !member.holds(delete_all) && !member.holds(approve_all)) return denied();
    // A voucher's void also needs its delete code.
    if (kind == "dailyIncpay" && !member.holds(kind_code(kind, "delete"))) return denied();
    return done();
}

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }
Refusal wrong_state() { return {"INVALID_STATE", "单据状态已变更，请刷新后重试"}; }
Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

}  // namespace cloud::settlement
