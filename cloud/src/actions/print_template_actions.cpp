// Print templates. Templates carry scripts every member's preview runs, so
// only administrators write them; members may change option values.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/printing/templates.hpp"

namespace cloud::actions {

// Listing templates and updating their options need only membership, while save and delete name
// the administrator code.
void add_print_template_actions(Registry& registry) {
    const std::string area = "system/printer/";
    const auto admin = catalogue::codes::administrator;
    registry.add({area + "listTemplate", Access::member, "",
                  [](Context& context) { return ok(printing::list_templates(context.scope(), context.data)); }, Effect::reads});
    // save_template receives the id and the "data" object. Its value is answered as ok, or its
    // refusal as a failure.
    registry.add({area + "saveTemplate", Access::member, admin, [](Context& context) {
                      const auto saved =
                          printing::save_template(context.scope(), text_field(context.data, "id"), object_field(context.data, "data"));
                      return saved ? ok(*saved) : failure(saved.refusal());
                  }});
    registry.add({area + "deleteTemplate", Access::member, admin,
                  [](Context& context) { return answer(printing::delete_template(context.scope(), text_field(context.data, "id"))); }});
    // The options are passed as the raw "data" value, null when absent, rather than through
    // object_field.
    registry.add({area + "updateTemplateOptions", Access::member, "", [](Context& context) {
                      return answer(printing::update_template_options(context.scope(), text_field(context.data, "id"),
                                                                      context.data.value("data", nlohmann::json())));
                  }});
}

}  // namespace cloud::actions
