/*
 * Gets, records and cancels platform waybills for delivery documents in three-step flows that keep
 * database work apart from platform calls. A check step reads the document and token and builds a
 * plan, a platform step posts it and adds the answer to the plan, and a record step loads the
 * document again and applies the result. Taking waybills runs check_deploy, take_waybills,
 * record_waybills and settle_waybills; cancelling runs check_cancel, cancel_waybills and
 * record_cancel; voiding runs void_plan, cancel_for_void and record_void. A pending attempt with
 * its requestId is written to the document before the platform is asked, so a repeat asks under
 * the same id.
 */
#include "cloud/deliver/waybills.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/deliver/contact_block.hpp"
#include "cloud/deliver/deliver_orders.hpp"
#include "cloud/deliver/deliver_rules.hpp"
#include "cloud/deliver/deliver_settings.hpp"
#include "cloud/deliver/express_templates.hpp"
#include "cloud/deliver/sender_addresses.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }
Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal changed() { return {"INVALID_STATE", "单据已被修改，请刷新后重试"}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }

// An empty token means no authorisation is stored, so every platform step is refused before it
// starts.
Result<std::string> token_of(const Scope& scope, const crypto::SecretBox& keys) {
    auto token = platform_token(scope, keys);
    if (token.empty()) return Refusal{"UNAUTHORIZED", "请先在发货设置中完成菜鸟商家授权"};
    return token;
}

// A waybill is identified by carrier and waybill code together; other fields are ignored.
bool same_waybill(const json& a, const json& b) {
    return text_field(a, "cpCode") == text_field(b, "cpCode") && text_field(a, "waybillCode") == text_field(b, "waybillCode");
}

bool listed(const json& waybills, const json& waybill) {
    return std::any_of(waybills.begin(), waybills.end(), [&](const json& w) { return same_waybill(w, waybill); });
}

// The waybills grouped by carrier: [{cpCode, waybillCodes}].
json cancel_groups(const json& waybills) {
    // Groups keep the order in which carriers first appear: [SF 1, YTO 2, SF 3] gives [SF [1, 3],
    // YTO [2]].
    json groups = json::array();
    for (const auto& waybill : waybills) {
        const auto cp_code = text_field(waybill, "cpCode");
        auto group = std::find_if(groups.begin(), groups.end(), [&](const json& g) { return g["cpCode"] == cp_code; });
        if (group == groups.end()) {
            groups.push_back({{"cpCode", cp_code}, {"waybillCodes", json::array()}});
            group = std::prev(groups.end());
        }
        (*group)["waybillCodes"].push_back(text_field(waybill, "waybillCode"));
    }
    return groups;
}

json refusal_json(const Refusal& refusal) {
    // unanswered records whether the platform answered at all; drop_refused_attempt keeps an
    // attempt only when it did not.
    return {{"code", refusal.code}, {"message", refusal.message}, {"unanswered", logistics::unanswered(refusal)}};
}

Refusal refusal_of(const json& step) { return {text_field(step["refusal"], "code"), text_field(step["refusal"], "message")}; }

Result<json> sender_of(const Scope& scope, const json& request, const json& express_template) {
    auto sender_id = text_field(request, "senderId");
    // The senderId in the request overrides the template's address.
    if (sender_id.empty()) sender_id = text_field(express_template, "sender_id");
    if (sender_id.empty()) return invalid("请选择寄件地址");
    const auto sender = find_address(scope, sender_id);
    if (!sender) return invalid("寄件地址不存在");
    // A disabled address is refused even when it is the template's own.
    if ((*sender)["state"] != 1) return invalid("寄件地址已禁用");
    return *sender;
}

// Only the fields a waybill has, so nothing else the platform says is kept.
std::optional<json> waybill_of(const json& sent, const json& carrier) {
    if (!sent.is_object() || text_field(sent, "waybillCode").empty()) return std::nullopt;
    const auto print = object_field(sent, "printData");
    auto cp_name = text_field(sent, "cpName");
    // cpCode always comes from the template's carrier, and cpName falls back to the template's
    // name when the platform sends none.
    return json{{"waybillCode", text_field(sent, "waybillCode")},
                {"cpCode", carrier["cp_code"]},
                {"cpName", cp_name.empty() ? carrier["cp_name"].get<std::string>() : cp_name},
                {"printData",
                 {{"data", print.value("data", json::object())},
                  {"templateURL", text_field(print, "templateURL")},
                  {"signature", text_field(print, "signature")}}}};
}

// A new attempt: what the platform is asked for, under a fresh request id.
Result<json> new_attempt(const Scope& scope, const DeliverOrder& order, const json& request) {
    const auto express_template = find_template(scope, text_field(request, "waybillId"));
    // A disabled template is refused the same way as a missing one.
    if (!express_template || (*express_template)["state"] != 1) return invalid("快递模板不存在或已禁用");
    auto sender = sender_of(scope, request, *express_template);
    if (!sender) return sender.refusal();
    auto receiver = read_contact(order.rec_man, "收件信息", true);
    if (!receiver) return receiver.refusal();
    return json{{"requestId", crypto::new_id()},
                {"carrier", {{"cp_code", (*express_template)["cp_code"]}, {"cp_name", (*express_template)["cp_name"]}}},
                {"request",
                 {{"cpCode", (*express_template)["cp_code"]},
                  {"waybillTemplate", (*express_template)["waybill_type"]},
                  {"channel", (*express_template)["channel"]},
                  {"sender", *sender},
                  {"receiver", *receiver},
                  {"orderNo", order.orders_no},
                  {"goodsName", order.goods_name},
                  {"weight", money::to_json(order.weight_milli, 1000)},
                  {"volume", money::to_json(order.volume_milli, 1000)}}}};
}

bool attempt_of(const DeliverOrder& order, const json& plan) {
    // The plan's attempt must be the document's current one by requestId, so an old plan cannot
    // clear or apply to a newer attempt.
    return !order.waybill_attempt.is_null() && plan.contains("attempt") &&
           text_field(order.waybill_attempt, "requestId") == text_field(plan["attempt"], "requestId");
}

// The platform's answer to an attempt: {waybills} or {refusal}.
json ask_waybills(logistics::Platform& platform, const std::string& token, const json& attempt) {
    auto request = attempt["request"];
    // Token and requestId are added only when asking, so the attempt stored on the document never
    // holds the token.
    request["token"] = token;
    request["requestId"] = attempt["requestId"];
    const auto answered = platform.post("waybills", request);
    if (!answered) return {{"refusal", refusal_json(answered.refusal())}};
    json waybills = json::array();
    for (const auto& sent : answered->is_array() ? *answered : json::array()) {
        if (auto waybill = waybill_of(sent, attempt["carrier"])) waybills.push_back(std::move(*waybill));
    }
    // An answer without a usable waybill is handled as a refusal.
    if (waybills.empty()) return {{"refusal", refusal_json({"LOGISTICS_PLATFORM_FAILED", "获取面单号失败"})}};
    return {{"waybills", std::move(waybills)}};
}

// The express fields follow the newest waybill.
void follow_newest(DeliverOrder& order) {
    // Without waybills the express fields become empty and express_state is 0; otherwise they
    // follow the last entry.
    const auto& newest = order.express_rets.empty() ? json::object() : order.express_rets.back();
    order.express_code = text_field(newest, "cpCode");
    order.express_name = text_field(newest, "cpName");
    order.express_no = text_field(newest, "waybillCode");
    order.express_state = order.express_rets.empty() ? 0 : 1;
}

void append_new(DeliverOrder& order, const json& waybills) {
    for (const auto& waybill : waybills) {
        // A repeated answer under the same requestId does not add a waybill twice.
        if (!listed(order.express_rets, waybill)) order.express_rets.push_back(waybill);
    }
    follow_newest(order);
}

// True when the document listed any of `dropped`.
bool drop_listed(DeliverOrder& order, const json& dropped) {
    json kept = json::array();
    for (const auto& waybill : order.express_rets) {
        if (!listed(dropped, waybill)) kept.push_back(waybill);
    }
    // Nothing listed was dropped, so the document is left as it was.
    if (kept.size() == order.express_rets.size()) return false;
    order.express_rets = std::move(kept);
    follow_newest(order);
    return true;
}

void write_changed(const Scope& scope, DeliverOrder& order) {
    // Unlike the write of a new attempt in check_deploy, these writes also move update_time.
    order.update_time = scope.now_ms;
    write_deliver(scope.db, scope.company_id, order, true);
}

// A refused attempt that the platform answered issued nothing: the
// document may ask afresh. True when the attempt was dropped.
bool drop_refused_attempt(DeliverOrder& order, const json& plan) {
    // A refusal the platform never answered may still have issued waybills, so the attempt is kept
    // and will be asked again under the same id.
    if (!attempt_of(order, plan) || !plan.contains("refusal") || plan["refusal"].value("unanswered", false)) return false;
    order.waybill_attempt = nullptr;
    return true;
}

// Why a void cannot delete the document as it is now; done when it can.
Outcome void_hindrance(const DeliverOrder& order, const json& plan, const Membership& member) {
    // A refusal from the platform steps stops the void before anything else is checked.
    if (plan.contains("refusal")) return refusal_of(plan);
    if (!may_void(order, member)) return denied();
    // Waybills taken meanwhile, or an attempt started meanwhile, are not cancelled yet.
    if (!order.express_rets.empty() || !order.waybill_attempt.is_null()) return changed();
    return done();
}

}  // namespace

Result<json> check_deploy(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const json& request) {
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    if (order->state < 1) return Refusal{"INVALID_STATE", "单据未审核，不能打印快递单"};
    // A pending attempt means the platform may already hold waybills for this document, so it is
    // always asked again under the same id.
    const bool pending = !order->waybill_attempt.is_null();
    // Waybills already taken are reused unless forceAgain is set or an attempt is still pending.
    if (!pending && !flag_field(request, "forceAgain") && !order->express_rets.empty()) {
        return json{{"reuse", true}, {"document", deliver_json(*order)}};
    }
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    if (!pending) {
        auto attempt = new_attempt(scope, *order, request);
        if (!attempt) return attempt.refusal();
        // Noted before the call, so that a retry or a parallel request asks again under the same id.
        order->waybill_attempt = std::move(*attempt);
        write_deliver(scope.db, scope.company_id, *order, true);
    }
    // A pending attempt is sent again exactly as stored, with its first requestId.
    return json{{"reuse", false}, {"id", order->id}, {"token", *token}, {"attempt", order->waybill_attempt}};
}

Result<json> take_waybills(logistics::Platform& platform, const json& plan) {
    // A reused plan skips the platform and passes through unchanged.
    if (plan.value("reuse", false)) return plan;
    json taken = plan;
    // Adds waybills or refusal to the plan's other keys.
    taken.update(ask_waybills(platform, plan["token"], plan["attempt"]));
    return taken;
}

Result<json> record_waybills(const Scope& scope, const json& taken) {
    if (taken.value("reuse", false)) return taken["document"];
    auto order = load_deliver(scope.db, scope.company_id, text_field(taken, "id"));
    // The document is gone: waybills already issued are handed to settle_waybills to be cancelled;
    // with none, the answer is NOT_FOUND.
    if (!order) {
        if (!taken.contains("waybills")) return missing();
        return json{{"orphaned", {{"token", taken["token"]}, {"waybills", taken["waybills"]}}}};
    }
    if (taken.contains("refusal")) {
        // The document is written only when the answered refusal dropped its attempt.
        if (drop_refused_attempt(*order, taken)) write_deliver(scope.db, scope.company_id, *order, true);
        return refusal_of(taken);
    }
    append_new(*order, taken["waybills"]);
    // The attempt is cleared only if it is still the one this plan asked under; new waybills are
    // kept either way.
    if (attempt_of(*order, taken)) order->waybill_attempt = nullptr;
    write_changed(scope, *order);
    return deliver_json(*order);
}

Result<json> settle_waybills(logistics::Platform& platform, const json& recorded) {
    const auto orphaned = object_field(recorded, "orphaned");
    if (orphaned.empty()) return recorded;
    (void)cancel_waybills(platform, orphaned);
    return missing();
}

Result<json> check_cancel(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const json& which) {
    // The permission check comes before the document is loaded.
    if (!may_cancel_waybills(*scope.membership)) return denied();
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    const auto cp_code = text_field(which, "cpCode");
    const auto waybill_code = text_field(which, "waybillCode");
    json removed = json::array();
    for (const auto& waybill : order->express_rets) {
        // Sending neither cpCode nor waybillCode selects every waybill on the document.
        const bool all = cp_code.empty() && waybill_code.empty();
        if (all || same_waybill(waybill, which)) removed.push_back(waybill);
    }
    if (removed.empty()) return Refusal{"NOT_FOUND", "面单不存在"};
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    return json{{"id", order->id}, {"token", *token}, {"waybills", removed}};
}

Result<json> cancel_waybills(logistics::Platform& platform, const json& plan) {
    json done = plan;
    done["cancelled"] = json::array();
    // One call per carrier; the loop stops at the first refusal, so cancelled lists only the
    // groups before it, e.g. SF cancelled and YTO refused leaves cancelled with the SF codes only.
    for (const auto& group : cancel_groups(plan.value("waybills", json::array()))) {
        const auto cancelled =
            platform.post("cancel", {{"token", plan["token"]}, {"cpCode", group["cpCode"]}, {"waybillCodes", group["waybillCodes"]}});
        if (!cancelled) {
            done["refusal"] = refusal_json(cancelled.refusal());
            break;
        }
        for (const auto& code : group["waybillCodes"]) done["cancelled"].push_back({{"cpCode", group["cpCode"]}, {"waybillCode", code}});
    }
    return done;
}

Outcome record_cancel(const Scope& scope, const json& plan) {
    auto order = load_deliver(scope.db, scope.company_id, text_field(plan, "id"));
    if (!order) return missing();
    // Waybills cancelled before a refusal are still removed from the document.
    if (drop_listed(*order, plan["cancelled"])) write_changed(scope, *order);
    if (plan.contains("refusal")) return refusal_of(plan);
    return done();
}

Result<json> void_plan(const Scope& scope, const crypto::SecretBox& keys, const DeliverOrder& order) {
    json plan{{"id", order.id}, {"waybills", order.express_rets}, {"token", ""}};
    if (!order.waybill_attempt.is_null()) plan["attempt"] = order.waybill_attempt;
    // Nothing to cancel or ask: the plan needs no token, so a void works without authorisation.
    if (order.express_rets.empty() && order.waybill_attempt.is_null()) return plan;
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    plan["token"] = *token;
    return plan;
}

Result<json> cancel_for_void(logistics::Platform& platform, const json& plan) {
    json asked = plan;
    // A pending attempt is asked again under its requestId to learn which waybills it issued, so
    // those can be cancelled too.
    if (plan.contains("attempt")) {
        const auto answer = ask_waybills(platform, plan["token"], plan["attempt"]);
        // When the ask is refused nothing is cancelled, and the refusal is carried to record_void.
        if (answer.contains("refusal")) {
            asked["refusal"] = answer["refusal"];
            return asked;
        }
        asked["repeated"] = answer["waybills"];
        for (const auto& waybill : answer["waybills"]) asked["waybills"].push_back(waybill);
    }
    return cancel_waybills(platform, asked);
}

Outcome record_void(const Scope& scope, const json& plan) {
    // The document is loaded again with visibility checks, since it may have changed since
    // void_plan.
    auto order = visible_deliver(scope, text_field(plan, "id"));
    if (!order) return order.refusal();
    bool changed_here = false;
    // Repeated waybills are applied only while the plan's attempt is still pending on the
    // document.
    if (plan.contains("repeated") && attempt_of(*order, plan)) {
        append_new(*order, plan["repeated"]);
        order->waybill_attempt = nullptr;
        changed_here = true;
    }
    // Each call comes before the || so it always runs, even when an earlier step already changed
    // the document.
    changed_here = drop_refused_attempt(*order, plan) || changed_here;
    changed_here = drop_listed(*order, plan.value("cancelled", json::array())) || changed_here;
    auto hindrance = void_hindrance(*order, plan, *scope.membership);
    if (!hindrance) {
        // The void does not go ahead, but any changes made above are still written.
        if (changed_here) write_changed(scope, *order);
        return hindrance;
    }
    // Reached only when no refusal, no missing permission and no remaining waybill or attempt
    // stands in the way.
    remove_deliver(scope, *order);
    return done();
}

}  // namespace cloud::deliver
