// Organisation: the department tree and the roles members hold.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/membership.hpp"
#include "cloud/catalogue/permissions.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::actions {
namespace {

using masterdata::Entry;
using masterdata::FieldKind;
using masterdata::RecordType;
using nlohmann::json;

const RecordType departments{
    .entity = {.table = "departments",
               .columns = "id AS _id, parent_id, name, sort, state, remark, create_time",
               .keyword_columns = {"name"},
               .state_column = "state",
               .default_order = "sort ASC, create_time ASC"},
    .fields = {masterdata::name_field("部门名称", "请输入部门名称", 10), masterdata::sort_field(), masterdata::state_field(),
               masterdata::remark_field(200)},
    .parent = "parent_id",
    .noun = "部门",
};

const RecordType roles{
    .entity = {.table = "roles",
               .columns = "id AS _id, name, code, state, remark, permissions, create_time",
               .json_columns = {"permissions"},
               .keyword_columns = {"name", "remark"},
               .state_column = "state",
               .sort_columns = {{"name", "name"}, {"create_time", "create_time"}},
               .default_order = "create_time ASC"},
    .fields = {masterdata::name_field("角色名称", "请输入角色名称", 20),
               {.name = "code", .column = "code", .label = "角色编码", .max_length = 20}, masterdata::state_field(),
               masterdata::remark_field(200),
               {.name = "permissions", .column = "permissions", .kind = FieldKind::list, .label = "权限", .max_length = 500}},
    .noun = "角色",
};

std::string role_held_by_members(const Scope& scope, std::string_view id) {
    return company::role_held(scope.db, scope.company_id, id) ? "该角色已分配给成员，不能删除" : "";
}

// A role holds role codes of the catalogue only: neither member-level codes
// nor the administrator mark can be handed out through a role.
json save_role(Context& context) {
    const auto data = object_field(context.data, "data");
    if (const auto found = data.find("permissions"); found != data.end() && found->is_array()) {
        for (const auto& code : *found) {
            if (!code.is_string() || !catalogue::is_role_code(code.get_ref<const std::string&>())) {
                return failure("INVALID_PARAM", "权限格式不正确");
            }
        }
    }
    return answer(masterdata::save_record(context.scope(), roles, text_field(context.data, "id"), data));
}

}  // namespace

// Departments and roles are managed by administrators only.
void add_organisation_actions(Registry& registry) {
    const auto admin = catalogue::codes::administrator;
    registry.add({"organization/department/list", Access::member, "", list_handler(departments), Effect::reads});
    registry.add({"organization/department/detail", Access::member, "", get_handler(departments), Effect::reads});
    registry.add({"organization/department/save", Access::member, admin, save_handler(departments)});
    registry.add({"organization/department/delete", Access::member, admin,
                  delete_handler(departments, "ids", {masterdata::refuse_with_children(departments, "该部门下还有子部门，不能删除")},
                                 Entry::department)});
    registry.add({"organization/role/list", Access::member, "", [](Context& c) {
                      const auto query = masterdata::list_query(c.scope(), roles, c.data);
                      return ok(list::paged_answer(list::run(c.db, query)));
                  }, Effect::reads});
    registry.add({"organization/role/detail", Access::member, "", get_handler(roles), Effect::reads});
    registry.add({"organization/role/save", Access::member, admin, save_role});
    registry.add({"organization/role/delete", Access::member, admin, delete_handler(roles, "ids", {role_held_by_members}, Entry::role)});
}

}  // namespace cloud::actions
