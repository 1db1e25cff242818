// QR scenes: the desktop creates and polls; the phone-side scan and complete
// are stand-ins answered by a signed-in user of this cloud.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/scenes/scenes.hpp"

namespace cloud::actions {
namespace {

// The scene options come from the nested data field. A body that is not an object gives null
// options.
nlohmann::json create_scene_qr_code(Context& c) {
    const auto options = c.data.is_object() ? c.data.value("data", nlohmann::json()) : nlohmann::json();
    const auto created = scenes::create_scene(c.scope(), text_field(c.data, "scene"), options);
    // A refused creation passes its refusal through. Otherwise the reply holds only sceneId and
    // qrcode.
    if (!created) return failure(created.refusal());
    return ok({{"sceneId", created->scene_id}, {"qrcode", created->qrcode}});
}

nlohmann::json get_scene(Context& c) {
    const auto status = scenes::scene_status(c.scope(), text_field(c.data, "scene"), text_field(c.data, "sceneId"));
    nlohmann::json data{{"state", status.state}, {"message", status.message}};
    // data is added only when the status carries it, so a null status.data leaves the key out of
    // the reply.
    if (!status.data.is_null()) data["data"] = status.data;
    return ok(data);
}

}  // namespace

// Creating and polling need a membership, while scanning and completing need only a signed-in
// user. Only getScene is marked as a read.
void add_scene_actions(Registry& registry) {
    registry.add({"common/createSceneQrCode", Access::member, "", create_scene_qr_code});
    registry.add({"common/getScene", Access::member, "", get_scene, Effect::reads});
    registry.add({"common/scanScene", Access::user, "",
                  [](Context& c) { return answer(scenes::scan_scene(c.scope(), text_field(c.data, "sceneId"))); }});
    registry.add({"common/completeScene", Access::user, "", [](Context& c) {
                      const auto data = c.data.is_object() ? c.data.value("data", nlohmann::json()) : nlohmann::json();
                      return answer(scenes::complete_scene(c.scope(), text_field(c.data, "sceneId"), data));
                  }});
}

}  // namespace cloud::actions
