// System settings groups, document layouts and bill-number rules.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/records.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/numbering/bill_rules.hpp"
#include "cloud/settings/company_settings.hpp"
#include "cloud/system/layouts.hpp"
#include "cloud/system/named_data.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;
using system::NamedKind;

// Builds one handler per kind. The kind is captured by value, so each handler reads its own kind
// under the name from the request.
Handler get_named(NamedKind kind) {
    return [kind](Context& context) { return answer(system::read_named(context.scope(), kind, text_field(context.data, "name"))); };
}

json save_settings(Context& context) {
    const auto name = text_field(context.data, "name");
    const auto data = context.data.value("data", json());
    // The group is checked before anything is saved. A refused check is answered as it is, and
    // nothing is written.
    if (auto checked = settings::check_group(name, data); !checked) return answer(checked);
    return answer(system::save_named(context.scope(), NamedKind::settings, name, data));
}

// Seeds the rules a company lacks, so it is registered as a write.
json list_bill_rules(Context& context) {
    // Runs before the query, so a company with no rules gets them seeded and listed in the same
    // call.
    numbering::ensure_rules(context.db, context.company_id(), context.now_ms);
    const auto query = masterdata::list_query(context.scope(), numbering::bill_rule_record(), context.data);
    auto result = list::run(context.db, query);
    // describe_rules edits the rows in place after the query and before list::answer shapes them
    // into the reply.
    numbering::describe_rules(result.rows);
    return ok(list::answer(result, query));
}

}  // namespace

// Reading settings and layouts, saving a layout and listing rules need only membership. Saving
// settings and saving a bill rule need the administrator code.
void add_setting_actions(Registry& registry) {
    const auto admin = catalogue::codes::administrator;
    registry.add({"system/setting/getSettingData", Access::member, "", get_named(NamedKind::settings), Effect::reads});
    // names defaults to an empty array when absent. The result always goes out through ok, with no
    // refusal path.
    registry.add({"system/setting/getSettings", Access::member, "",
                  [](Context& context) { return ok(system::saved_settings(context.scope(), context.data.value("names", json::array()))); },
                  Effect::reads});
    registry.add({"system/setting/saveSettingData", Access::member, admin, save_settings});
    registry.add({"system/setting/getThemeData", Access::member, "", get_named(NamedKind::layouts), Effect::reads});
    registry.add({"system/setting/saveThemeData", Access::member, "", [](Context& context) {
                      // The layout is saved with no permission code beyond membership, and a
                      // refusal from save_layout comes back as a failure.
                      return answer(
                          system::save_layout(context.scope(), text_field(context.data, "name"), context.data.value("data", json())));
                  }});
    registry.add({"system/setting/listBillNoSet", Access::member, "", list_bill_rules});
    registry.add({"system/setting/saveBillNoSet", Access::member, admin, [](Context& context) {
                      return answer(
                          numbering::save_bill_rule(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
                  }});
}

}  // namespace cloud::actions
