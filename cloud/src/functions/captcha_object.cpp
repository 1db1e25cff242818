/*
 * Serves the getImageCaptcha method: it requires a scene, issues a captcha for the caller's device
 * in a store transaction, and returns the image as captchaBase64.
 */
#include "cloud/functions/platform_objects.hpp"
#include "cloud/identity/captcha.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::functions {

Function captcha_object(Services& services) {
    return cloud_object({
        {"getImageCaptcha",
         [&services](const nlohmann::json& params, const nlohmann::json& args) {
             const std::string scene = text_field(params, "scene");
             if (scene.empty()) return object_error("uni-captcha-scene-required", "缺少验证码场景");
             const auto image = services.store.transaction(
                 [&](db::Connection& db) { return identity::issue_captcha(db, device_of(args), scene, services.clock()); });
             // A failed transaction is reported only as a system error.
             if (!image) return object_system_error();
             return nlohmann::json{{"errCode", 0}, {"errMsg", ""}, {"captchaBase64", *image}};
         }},
    });
}

}  // namespace cloud::functions
