// Organisation: the department tree and the roles members hold.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/organisation.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::actions {

// Departments and roles are managed by administrators only.
void add_organisation_actions(Registry& registry) {
    using masterdata::Entry;
    // Every save and delete below names this code, while list and detail need only membership.
    const auto admin = catalogue::codes::administrator;
    const auto& departments = company::department_record();
    const auto& roles = company::role_record();
    registry.add({"organization/department/list", Access::member, "", list_handler(departments), Effect::reads});
    registry.add({"organization/department/detail", Access::member, "", get_handler(departments), Effect::reads});
    registry.add({"organization/department/save", Access::member, admin, save_handler(departments)});
    // Department delete reads its ids from "ids", not "id" as the category deletes do. It refuses
    // a department that has sub-departments, and Entry::department adds the usage check and
    // release hooks.
    registry.add({"organization/department/delete", Access::member, admin,
                  delete_handler(departments, "ids", {masterdata::refuse_with_children(departments, "该部门下还有子部门，不能删除")},
                                 Entry::department)});
    // The role list runs its query directly and answers through paged_answer, so unlike
    // list_handler it never picks a tree. roles is captured by reference, so the lambda uses the
    // record type that role_record returned.
    registry.add({"organization/role/list", Access::member, "",
                  [&roles](Context& c) {
                      const auto query = masterdata::list_query(c.scope(), roles, c.data);
                      return ok(list::paged_answer(list::run(c.db, query)));
                  },
                  Effect::reads});
    registry.add({"organization/role/detail", Access::member, "", get_handler(roles), Effect::reads});
    // Role save goes through company::save_role rather than the generic save_handler.
    registry.add({"organization/role/save", Access::member, admin, [](Context& c) {
                      return answer(company::save_role(c.scope(), text_field(c.data, "id"), object_field(c.data, "data")));
                  }});
    // company::refuse_held_role runs as an extra check, and Entry::role appends the usage check
    // after it.
    registry.add(
        {"organization/role/delete", Access::member, admin, delete_handler(roles, "ids", {company::refuse_held_role}, Entry::role)});
}

}  // namespace cloud::actions
