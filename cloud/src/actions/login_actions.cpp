// Registration and QR sign-in, reachable before signing in; scanning and
// confirming a QR scene need a signed-in user.
#include "cloud/actions/areas.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/qr_login.hpp"
#include "cloud/identity/registration.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

// Answers whether a mobile number or username is already taken, with the result of
// account_value_taken as the reply. Any other type, a missing one included, gets INVALID_TYPE with
// the type echoed in the message.
nlohmann::json check_register(Context& context) {
    const std::string type = text_field(context.data, "type");
    const std::string value = text_field(context.data, "value");
    if (type == "mobile") return ok(identity::account_value_taken(context.db, identity::AccountField::mobile, value));
    if (type == "username") return ok(identity::account_value_taken(context.db, identity::AccountField::username, value));
    return failure("INVALID_TYPE", "不支持的校验类型：" + type);
}

// The reply carries the scene image under "qrcode" and its id under "sceneId".
// checkScanWxAppQrCode, scanWxAppQrCode and confirmWxAppQrCode all read the scene back by that id.
nlohmann::json create_qr_code(Context& context) {
    const auto scene = identity::create_qr_scene(context.db, context.now_ms);
    return ok({{"qrcode", scene.image}, {"sceneId", scene.scene_id}});
}

// Shared by the scan and confirm routes. step receives the scene id, the caller's user id and the
// current time. A false result is answered as QRCODE_INVALID and a true one as a plain ok.
nlohmann::json qr_step(Context& context, bool (*step)(db::Connection&, const std::string&, const std::string&, std::int64_t)) {
    if (!step(context.db, text_field(context.data, "sceneId"), context.user_id, context.now_ms)) {
        return failure("QRCODE_INVALID", "二维码已失效");
    }
    return ok();
}

}  // namespace

// The register check, registration, and creating and polling a scene are open to anyone. Scanning
// and confirming need Access::user, because both pass context.user_id to the step.
void add_login_actions(Registry& registry) {
    registry.add({"login/checkRegister", Access::anyone, "", check_register, Effect::reads});
    registry.add({"login/register", Access::anyone, "", [](Context& context) {
                      // register_account receives the whole request body and the context's
                      // keep_writes_on_failure flag, and answer turns its result into the reply.
                      return answer(identity::register_account(context.db, context.data, context.now_ms, context.keep_writes_on_failure));
                  }});
    registry.add({"login/createWxAppLoginQrCode", Access::anyone, "", create_qr_code});
    registry.add({"login/checkScanWxAppQrCode", Access::anyone, "", [](Context& context) {
                      return ok(identity::poll_qr_scene(context.db, text_field(context.data, "sceneId"), context.now_ms));
                  }});
    registry.add({"login/scanWxAppQrCode", Access::user, "", [](Context& context) { return qr_step(context, identity::scan_qr_scene); }});
    registry.add(
        {"login/confirmWxAppQrCode", Access::user, "", [](Context& context) { return qr_step(context, identity::confirm_qr_scene); }});
}

}  // namespace cloud::actions
