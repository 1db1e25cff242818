/*
 * Prepares and runs the deliver app's calls to the logistics platform in pairs. Each check_
 * function reads what a call needs from the company's data (carrier code, sealed platform token,
 * saved channels, or the authorisation callback) and returns it as JSON. The matching function
 * takes only that JSON and a Platform, posts it and reduces the answer. The database work and the
 * platform call thus stay in separate steps, and the second step never reads company data.
 */
#include "cloud/deliver/platform_lookups.hpp"

#include <algorithm>

#include "cloud/deliver/deliver_data.hpp"
#include "cloud/deliver/deliver_settings.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

// Codes that carrier_name does not know are skipped, a code already present is not added again,
// and the name always comes from carrier_name.
void add_carrier(json& carriers, const std::string& code) {
    const auto name = carrier_name(code);
    if (!name) return;
    if (std::any_of(carriers.begin(), carriers.end(), [&](const json& c) { return c["code"] == code; })) return;
    carriers.push_back({{"code", code}, {"name", *name}});
}

}  // namespace

Result<json> check_waybill_templates(const Scope& scope, const crypto::SecretBox& keys, std::string_view cp_code) {
    if (!carrier_name(cp_code)) return Refusal{"INVALID_PARAM", "请选择快递公司"};
    // The token may be empty when no authorisation has been stored; it is passed on as it is.
    return json{{"cpCode", cp_code}, {"token", platform_token(scope, keys)}};
}

Result<json> waybill_templates(logistics::Platform& platform, const json& checked) {
    const auto answered = platform.post("waybill-templates", checked);
    if (!answered) return answered.refusal();
    json templates = json::array();
    // An answer that is not an array gives an empty list; entries without an _id are dropped, and
    // only _id and name are kept.
    for (const auto& entry : answered->is_array() ? *answered : json::array()) {
        const auto id = text_field(entry, "_id");
        if (!id.empty()) templates.push_back({{"_id", id}, {"name", text_field(entry, "name")}});
    }
    return templates;
}

json check_use_channels(const Scope& scope, const crypto::SecretBox& keys) {
    json channels = json::array();
    for (const auto& channel : saved_channels(scope)) add_carrier(channels, text_field(channel, "code"));
    return {{"channels", channels}, {"token", platform_token(scope, keys)}};
}

Result<json> use_channels(logistics::Platform& platform, const json& checked) {
    // The saved channels come first, and subscribed carriers are only appended after them.
    json carriers = checked["channels"];
    // Without a token only the saved channels are returned and the platform is not asked.
    if (text_field(checked, "token").empty()) return carriers;
    const auto answered = platform.post("subscriptions", {{"token", checked["token"]}});
    if (!answered) return answered.refusal();
    for (const auto& entry : answered->is_array() ? *answered : json::array()) add_carrier(carriers, text_field(entry, "cpCode"));
    return carriers;
}

Result<json> check_authorisation(std::string_view app_key, const json& callback) {
    // The app key must be set and match the callback's appkey, and ext must name deliver_app; both
    // failures give the same message.
    if (app_key.empty() || text_field(callback, "appkey") != app_key) return Refusal{"INVALID_PARAM", "应用授权信息不正确"};
    if (text_field(callback, "ext") != deliver_app) return Refusal{"INVALID_PARAM", "应用授权信息不正确"};
    const auto access_code = text_field(callback, "accessCode");
    // The access code must hold 1 to 500 characters.
    if (access_code.empty() || access_code.size() > 500) return Refusal{"INVALID_PARAM", "缺少授权码"};
    return json{{"appKey", app_key}, {"accessCode", access_code}};
}

Result<json> exchange_access_code(logistics::Platform& platform, const json& checked) {
    const auto answered = platform.post("token", checked);
    if (!answered) return answered.refusal();
    const auto token = text_field(*answered, "token");
    // A missing or over-long token is treated as a failed authorisation even when the call itself
    // succeeded.
    if (token.empty() || token.size() > 500) return Refusal{"LOGISTICS_PLATFORM_FAILED", "菜鸟应用授权失败"};
    return json{{"token", token}};
}

}  // namespace cloud::deliver
