#include "cloud/deliver/waybills.hpp"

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

Result<std::string> token_of(const Scope& scope, const crypto::SecretBox& keys) {
    auto token = platform_token(scope, keys);
    if (token.empty()) return Refusal{"UNAUTHORIZED", "请先在发货设置中完成菜鸟商家授权"};
    return token;
}

// The waybills grouped by carrier: [{cpCode, waybillCodes}].
json cancel_groups(const json& waybills) {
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

Result<json> sender_of(const Scope& scope, const json& request, const json& express_template) {
    auto sender_id = text_field(request, "senderId");
    if (sender_id.empty()) sender_id = text_field(express_template, "sender_id");
    if (sender_id.empty()) return invalid("请选择寄件地址");
    const auto sender = find_address(scope, sender_id);
    if (!sender) return invalid("寄件地址不存在");
    if ((*sender)["state"] != 1) return invalid("寄件地址已禁用");
    return *sender;
}

// Only the fields a waybill has, so nothing else the platform says is kept.
std::optional<json> waybill_of(const json& sent, const json& express_template) {
    if (!sent.is_object() || text_field(sent, "waybillCode").empty()) return std::nullopt;
    const auto print = object_field(sent, "printData");
    auto cp_name = text_field(sent, "cpName");
    return json{{"waybillCode", text_field(sent, "waybillCode")},
                {"cpCode", express_template["cp_code"]},
                {"cpName", cp_name.empty() ? express_template["cp_name"].get<std::string>() : cp_name},
                {"printData",
                 {{"data", print.value("data", json::object())},
                  {"templateURL", text_field(print, "templateURL")},
                  {"signature", text_field(print, "signature")}}}};
}

}  // namespace

Result<json> check_deploy(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const json& request) {
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    if (order->state < 1) return Refusal{"INVALID_STATE", "单据未审核，不能打印快递单"};
    const bool again = flag_field(request, "forceAgain");
    if (!again && !order->express_rets.empty()) return json{{"reuse", true}, {"document", deliver_json(*order)}};
    if (!order->express_rets.empty() && !may_cancel_waybills(*scope.membership)) return denied();
    const auto express_template = find_template(scope, text_field(request, "waybillId"));
    if (!express_template || (*express_template)["state"] != 1) return invalid("快递模板不存在或已禁用");
    auto sender = sender_of(scope, request, *express_template);
    if (!sender) return sender.refusal();
    auto receiver = read_contact(order->rec_man, "收件信息", true);
    if (!receiver) return receiver.refusal();
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    return json{{"reuse", false},
                {"id", order->id},
                {"updateTime", order->update_time},
                {"template", *express_template},
                {"token", *token},
                {"cancel", cancel_groups(order->express_rets)},
                {"request",
                 {{"token", *token},
                  {"cpCode", (*express_template)["cp_code"]},
                  {"waybillTemplate", (*express_template)["waybill_type"]},
                  {"channel", (*express_template)["channel"]},
                  {"sender", *sender},
                  {"receiver", *receiver},
                  {"orderNo", order->orders_no},
                  {"goodsName", order->goods_name},
                  {"weight", money::to_json(order->weight_milli, 1000)},
                  {"volume", money::to_json(order->volume_milli, 1000)}}}};
}

Result<json> take_waybills(logistics::Platform& platform, const json& plan) {
    if (plan.value("reuse", false)) return plan;
    const auto answered = platform.post("waybills", plan["request"]);
    if (!answered) return answered.refusal();
    json waybills = json::array();
    for (const auto& sent : answered->is_array() ? *answered : json::array()) {
        if (auto waybill = waybill_of(sent, plan["template"])) waybills.push_back(std::move(*waybill));
    }
    if (waybills.empty()) return Refusal{"LOGISTICS_PLATFORM_FAILED", "获取面单号失败"};
    // The new set replaces the old one, whose codes must not stay usable.
    if (auto cancelled = cancel_waybills(platform, plan); !cancelled) {
        (void)cancel_waybills(platform, {{"token", plan["token"]}, {"cancel", cancel_groups(waybills)}});
        return cancelled.refusal();
    }
    json taken = plan;
    taken["waybills"] = std::move(waybills);
    return taken;
}

Result<json> record_waybills(const Scope& scope, const json& taken) {
    if (taken.value("reuse", false)) return taken["document"];
    auto order = visible_deliver(scope, text_field(taken, "id"));
    if (!order) return order.refusal();
    if (order->update_time != taken["updateTime"]) return changed();
    const auto& waybills = taken["waybills"];
    order->express_rets = waybills;
    order->express_code = waybills[0]["cpCode"];
    order->express_name = waybills[0]["cpName"];
    order->express_no = waybills[0]["waybillCode"];
    order->express_state = 1;
    order->update_time = scope.now_ms;
    write_deliver(scope.db, scope.company_id, *order, true);
    return deliver_json(*order);
}

Result<json> check_cancel(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const json& which) {
    if (!may_cancel_waybills(*scope.membership)) return denied();
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    const auto cp_code = text_field(which, "cpCode");
    const auto waybill_code = text_field(which, "waybillCode");
    json removed = json::array();
    json kept = json::array();
    for (const auto& waybill : order->express_rets) {
        const bool chosen = (cp_code.empty() && waybill_code.empty()) ||
                            (text_field(waybill, "cpCode") == cp_code && text_field(waybill, "waybillCode") == waybill_code);
        (chosen ? removed : kept).push_back(waybill);
    }
    if (removed.empty()) return Refusal{"NOT_FOUND", "面单不存在"};
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    return json{
        {"id", order->id}, {"updateTime", order->update_time}, {"token", *token}, {"cancel", cancel_groups(removed)}, {"kept", kept}};
}

Result<json> cancel_waybills(logistics::Platform& platform, const json& plan) {
    for (const auto& group : plan.value("cancel", json::array())) {
        const auto cancelled =
            platform.post("cancel", {{"token", plan["token"]}, {"cpCode", group["cpCode"]}, {"waybillCodes", group["waybillCodes"]}});
        if (!cancelled) return cancelled.refusal();
    }
    return plan;
}

Outcome record_cancel(const Scope& scope, const json& plan) {
    auto order = visible_deliver(scope, text_field(plan, "id"));
    if (!order) return order.refusal();
    if (order->update_time != plan["updateTime"]) return changed();
    order->express_rets = plan["kept"];
    const auto& first = order->express_rets.empty() ? json::object() : order->express_rets[0];
    order->express_code = text_field(first, "cpCode");
    order->express_name = text_field(first, "cpName");
    order->express_no = text_field(first, "waybillCode");
    order->express_state = order->express_rets.empty() ? 0 : 1;
    order->update_time = scope.now_ms;
    write_deliver(scope.db, scope.company_id, *order, true);
    return done();
}

Result<json> void_plan(const Scope& scope, const crypto::SecretBox& keys, const DeliverOrder& order) {
    json plan{{"cancel", cancel_groups(order.express_rets)}, {"token", ""}};
    if (order.express_rets.empty()) return plan;
    auto token = token_of(scope, keys);
    if (!token) return token.refusal();
    plan["token"] = *token;
    return plan;
}

}  // namespace cloud::deliver
