// The members of the caller's company and their login accounts. Reads are
// open to members (pickers list them); every change is an administrator's.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/member_accounts.hpp"
#include "cloud/company/members.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {

// The list goes through company::list_members with the caller's scope, and detail uses the generic
// record get. Each of the four changing routes names the administrator code.
void add_member_actions(Registry& registry) {
    const auto admin = catalogue::codes::administrator;
    registry.add({"organization/member/list", Access::member, "", [](Context& c) { return ok(company::list_members(c.scope(), c.data)); },
                  Effect::reads});
    registry.add({"organization/member/detail", Access::member, "", get_handler(company::member_record()), Effect::reads});
    registry.add({"organization/member/save", Access::member, admin, [](Context& c) {
                      return answer(company::save_member(c.scope(), text_field(c.data, "id"), object_field(c.data, "data")));
                  }});
    registry.add({"organization/member/delete", Access::member, admin, [](Context& c) {
                      // The ids come from "ids". When that field is absent, a null json value is
                      // handed to id_list.
                      return answer(company::delete_members(c.scope(), masterdata::id_list(c.data.value("ids", nlohmann::json()))));
                  }});
    // updateAccount and saveAccount both take "id" and a "data" object, and they differ only in
    // the company function they call.
    registry.add({"organization/member/updateAccount", Access::member, admin, [](Context& c) {
                      return answer(company::update_member_account(c.scope(), text_field(c.data, "id"), object_field(c.data, "data")));
                  }});
    registry.add({"organization/member/saveAccount", Access::member, admin, [](Context& c) {
                      return answer(company::save_member_account(c.scope(), text_field(c.data, "id"), object_field(c.data, "data")));
                  }});
}

}  // namespace cloud::actions
