/*
 * Defines the department and role record types for the shared masterdata code and adds the role
 * rules. A role with disabled = 1 is fixed and can be neither edited nor deleted. A role held by
 * any member cannot be deleted, and a saved permission list may hold only codes the catalogue
 * accepts.
 */
#include "cloud/company/organisation.hpp"

#include "cloud/catalogue/permissions.hpp"
#include "cloud/company/membership.hpp"
#include "cloud/masterdata/records.hpp"

namespace cloud::company {
namespace {

using masterdata::FieldKind;
using masterdata::RecordType;

// Departments form a tree through parent_id and list by sort, then creation time.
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

// permissions is read as a JSON column; name and remark are the keyword columns.
const RecordType roles{
    .entity = {.table = "roles",
               .columns = "id AS _id, name, code, state, remark, permissions, disabled, create_time",
               .json_columns = {"permissions"},
               .keyword_columns = {"name", "remark"},
               .state_column = "state",
               .sort_columns = {{"name", "name"}, {"create_time", "create_time"}},
               .default_order = "create_time ASC"},
    // Members pick roles by name: two of one name could not be told apart.
    .fields = {{.name = "name", .column = "name", .label = "角色名称", .max_length = 20, .required = "请输入角色名称", .unique = true},
               {.name = "code", .column = "code", .label = "角色编码", .max_length = 20},
               masterdata::state_field(),
               masterdata::remark_field(200),
               {.name = "permissions", .column = "permissions", .kind = FieldKind::list, .label = "权限", .max_length = 500}},
    .noun = "角色",
};

}  // namespace

namespace {

// The disabled flag marks a fixed role; whether a role is enabled is its state column instead.
bool fixed_role(const Scope& scope, std::string_view id) {
    return scope.db.query("SELECT 1 FROM roles WHERE id = ? AND company_id = ? AND disabled = 1", id, scope.company_id).next();
}

}  // namespace

// An empty string allows deletion; the fixed check comes first, so a fixed role that members hold
// reports that it cannot be deleted at all.
std::string refuse_held_role(const Scope& scope, std::string_view id) {
    if (fixed_role(scope, id)) return "该角色不能删除";
    return role_held(scope.db, scope.company_id, id) ? "该角色已分配给成员，不能删除" : "";
}

const RecordType& department_record() { return departments; }
const RecordType& role_record() { return roles; }

Result<nlohmann::json> save_role(const Scope& scope, std::string_view id, const nlohmann::json& data) {
    // An empty id saves a new role, which cannot be fixed yet.
    if (!id.empty() && fixed_role(scope, id)) return Refusal{"INVALID_PARAM", "该角色不能编辑"};
    // Every entry must be a string accepted by catalogue::is_role_code; a permissions value that
    // is not an array is left to save_record.
    if (const auto found = data.find("permissions"); found != data.end() && found->is_array()) {
        for (const auto& code : *found) {
            if (!code.is_string() || !catalogue::is_role_code(code.get_ref<const std::string&>())) {
                return Refusal{"INVALID_PARAM", "权限格式不正确"};
            }
        }
    }
    return masterdata::save_record(scope, roles, id, data);
}

}  // namespace cloud::company
