/*
 * Serves the login, logout and sendSmsCode methods. Each answers with errCode 0 and errMsg "" on
 * success, or an errCode/errMsg error. login returns the user id, a password-confirmed flag and a
 * token with its expiry. logout revokes the token given in uniIdToken inside a store transaction.
 * sendSmsCode builds a request from the mobile, scene and captcha params plus the caller's device.
 * It sends in a transaction with the configured test code and clock, then maps the status to an
 * answer. device_of reads the device id from clientInfo.
 */
#include "cloud/functions/platform_objects.hpp"
#include "cloud/identity/login.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::functions {
namespace {

nlohmann::json sms_answer(identity::SmsSendStatus status) {
    using identity::SmsSendStatus;
    switch (status) {
        case SmsSendStatus::sent: return {{"errCode", 0}, {"errMsg", ""}};
        case SmsSendStatus::test_mode: return object_error("uni-id-invalid-sms-template-id", "短信服务处于测试模式，请使用测试验证码");
        case SmsSendStatus::invalid_mobile: return object_error("uni-id-invalid-mobile", "手机号码格式不正确");
        case SmsSendStatus::invalid_scene: return object_error("uni-id-invalid-sms-scene", "不支持的短信验证场景");
        case SmsSendStatus::captcha_required: return object_error("uni-id-captcha-required", "请输入验证码");
        case SmsSendStatus::captcha_failed: return object_error("uni-captcha-verify-fail", "验证码错误");
        case SmsSendStatus::too_frequent: return object_error("uni-id-sms-send-too-frequent", "短信发送过于频繁，请稍后再试");
    }
    // Reached only for a status value outside the listed cases.
    return object_system_error();
}

}  // namespace

std::string device_of(const nlohmann::json& args) { return text_field(object_field(args, "clientInfo"), "deviceId"); }

Function identity_object(Services& services) {
    return cloud_object({
        {"login",
         [&services](const nlohmann::json& params, const nlohmann::json& args) {
             // The login refusal's code and message are passed through unchanged.
             const auto signed_in = identity::login(services, params, device_of(args), text_field(args, "clientIP"));
             if (!signed_in) return object_error(signed_in.refusal().code, signed_in.refusal().message);
             return nlohmann::json{{"errCode", 0},
                                   {"errMsg", ""},
                                   {"uid", signed_in->user_id},
                                   {"passwordConfirmed", signed_in->password_confirmed},
                                   {"newToken", {{"token", signed_in->token.token}, {"tokenExpired", signed_in->token.expires_at}}}};
         }},
        {"logout",
         [&services](const nlohmann::json&, const nlohmann::json& args) {
             const std::string token = text_field(args, "uniIdToken");
             const auto revoked = services.store.transaction([&](db::Connection& db) { return identity::revoke_session_token(db, token); });
             // A failed transaction and a token that was not revoked give the same token error.
             if (!revoked || !*revoked) return object_error("uni-id-check-token-failed", "Token失效, 请重新登录");
             return nlohmann::json{{"errCode", 0}, {"errMsg", ""}};
         }},
        {"sendSmsCode",
         [&services](const nlohmann::json& params, const nlohmann::json& args) {
             const identity::SmsRequest request{text_field(params, "mobile"), text_field(params, "scene"), text_field(params, "captcha"),
                                                device_of(args)};
             const auto status = services.store.transaction([&](db::Connection& db) {
                 return identity::send_sms_code(db, services.sms, request, services.sms_test_code, services.clock());
             });
             return status ? sms_answer(*status) : object_system_error();
         }},
    });
}

}  // namespace cloud::functions
