/*
 * Turns one request into one action run. dispatch finds the action for the request's "action" path
 * and normalises "data" to an object. A plain action runs inside one read or write store
 * transaction. An action with peer steps runs as check, call, record and optional after, and only
 * the check and record run inside transactions. Inside each transaction, in_context builds a fresh
 * Context and admit checks the session token, company membership and permission codes before any
 * step runs. A failed transaction is logged and answered with a generic system error.
 */
#include "cloud/actions/dispatch.hpp"

#include <iostream>

#include "cloud/identity/session_tokens.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

// The result of one transactional run. committed() is true when the step asked to keep its writes
// or the result is not a failure.
struct CallOutcome {
    nlohmann::json result;
    bool keep_writes_on_failure = false;
    bool committed() const { return keep_writes_on_failure || !is_failure(result); }
};

// Empty when the caller may go on; else the failure to answer.
nlohmann::json admit(const Action& action, Context& context) {
    // Anyone actions skip the session check entirely.
    if (action.access == Access::anyone) return nullptr;
    // The session token comes from the top-level request arguments, not from "data", and is
    // checked against the context's time.
    const auto token = identity::check_session_token(context.db, text_field(context.args, "uniIdToken"), context.now_ms);
    if (token.status == identity::TokenStatus::expired) return failure("uni-id-token-expired", "登录已过期，请重新登录");
    if (token.status != identity::TokenStatus::valid) return failure("uni-id-check-token-failed", "Token失效, 请重新登录");
    // The user id is set before the user-only return, so user actions know who called.
    context.user_id = token.user_id;
    if (action.access == Access::user) return nullptr;
    // Membership is looked up from the request's "companyId" for the token's user.
    context.membership = company::find_membership(context.db, token.user_id, text_field(context.args, "companyId"));
    if (!context.membership) return failure("uni-id-company-member-failed", "当前账号非该商户成员，无权限访问");
    // The permission check runs only after membership is found, because it tests that membership.
    if (!action.permissions.held_by(*context.membership)) return failure("PERMISSION_DENIED", "你的用户不具有此操作权限");
    return nullptr;
}

nlohmann::json system_error(const std::string& path, Services& services) {
    // Logs the path and the store's last failure; the caller only gets the generic message.
    std::cerr << "action " << path << " failed: " << services.store.last_failure() << std::endl;
    return failure("SYSTEM_ERROR", "系统异常，请稍后重试");
}

// Admits the caller, then runs `step` on the connection of the transaction.
template <typename Step>
auto in_context(const Action& action, Services& services, const nlohmann::json& data, const nlohmann::json& args, Step step) {
    // The lambda keeps references to its arguments, so it must run before call_peer or dispatch
    // returns, as it does inside store.read or store.transaction. Each run gets a new Context with
    // a fresh clock reading.
    return [&action, &services, &data, &args, step](db::Connection& db) {
        Context context{db, services, data, args, services.clock()};
        auto refusal = admit(action, context);
        // A refused caller never reaches the step, and the outcome keeps its default of discarding
        // writes.
        if (!refusal.is_null()) return CallOutcome{std::move(refusal)};
        auto result = step(context);
        return CallOutcome{std::move(result), context.keep_writes_on_failure};
    };
}

// Check, call, record: the peer is called with no transaction open, so a
// slow peer holds neither the writer nor a reader.
nlohmann::json call_peer(const Action& action, Services& services, const nlohmann::json& data, const nlohmann::json& args) {
    const auto check = in_context(action, services, data, args, action.peer.check);
    // The check runs in a write transaction only when the action declares check_effect as writes;
    // otherwise it runs in a read.
    const auto checked = action.peer.check_effect == Effect::writes ? services.store.transaction(check) : services.store.read(check);
    if (!checked) return system_error(action.path, services);
    if (is_failure(checked->result)) return checked->result;
    // Only the check's "data" member is sent to the peer; a check answer without "data" sends
    // null.
    const auto answered = action.peer.call(checked->result.value("data", nlohmann::json{}));
    // A refused peer call is answered directly, and nothing is recorded.
    if (!answered) return failure(answered.refusal());
    const auto recorded = services.store.transaction(
        in_context(action, services, data, args, [&](Context& context) { return action.peer.record(context, *answered); }));
    if (!recorded) return system_error(action.path, services);
    // after sees the record's answer even when it is a failure; the deploy after passes a failure
    // on unchanged.
    if (action.peer.after) return action.peer.after(recorded->result);
    return recorded->result;
}

}  // namespace

nlohmann::json dispatch(const Registry& registry, Services& services, const nlohmann::json& args) {
    const std::string path = text_field(args, "action");
    const Action* action = registry.find(path);
    if (!action) return failure("ACTION_NOT_FOUND", "未知的操作：" + path);
    // A missing or non-object "data" becomes an empty object, so handlers can always read fields
    // from it.
    const nlohmann::json data = args.contains("data") && args["data"].is_object() ? args["data"] : nlohmann::json::object();
    // Actions with a peer call never use the handler path below.
    if (action->peer.call) return call_peer(*action, services, data, args);
    const auto work = in_context(*action, services, data, args, action->handler);
    // Actions registered as reads run in a read; all others run in a write transaction.
    const auto outcome = action->effect == Effect::reads ? services.store.read(work) : services.store.transaction(work);
    if (outcome) return outcome->result;
    return system_error(path, services);
}

functions::Function action_function(const Registry& registry, Services& services) {
    // Captures registry and services by reference; both must outlive the returned function.
    return [&registry, &services](const nlohmann::json& args) { return dispatch(registry, services, args); };
}

}  // namespace cloud::actions
