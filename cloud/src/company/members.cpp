/*
 * Lists, saves and deletes a company's members on top of the generic master-data record handling.
 * The members record type maps the table's columns, computed names and field rules. save_member
 * adds checks the generic code cannot make: role ids, permission codes and departments must belong
 * to this company, and neither the creator nor the caller can be disabled or deleted. After each
 * save the member's role column is recomputed from its role ids. Departments also get a usage
 * check, so a department that still holds members cannot be deleted.
 */
#include "cloud/company/members.hpp"

#include <algorithm>
#include <optional>

#include "cloud/catalogue/permissions.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/records.hpp"

namespace cloud::company {
namespace {

using masterdata::FieldKind;
using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The select list derives user_name (the username, else the mobile, else empty) and disabled for
// the creator. It also builds dept_names and role_names by joining the JSON id lists against this
// company's departments and roles. Ids with no matching row are left out of the names.
const masterdata::RecordType members{
    .entity = {.table = "members",
               .columns = "id AS _id, name, telephone, work_no, position, gender, dept_ids, role_ids, permissions, remark, state, "
                          "COALESCE(user_id, '') AS user_id, user_state, user_origin, platforms, role, create_time, "
                          "(role = 'creator') AS disabled, "
                          "(SELECT COALESCE(NULLIF(u.username, ''), u.mobile, '') FROM users u WHERE u.id = members.user_id) AS user_name, "
                          "(SELECT json_group_array(d.name) FROM json_each(members.dept_ids) j "
                          "JOIN departments d ON d.id = j.value AND d.company_id = members.company_id) AS dept_names, "
                          "(SELECT json_group_array(r.name) FROM json_each(members.role_ids) j "
                          "JOIN roles r ON r.id = j.value AND r.company_id = members.company_id) AS role_names",
               .json_columns = {"dept_ids", "role_ids", "permissions", "platforms", "dept_names", "role_names"},
               .keyword_columns = {"name", "telephone", "work_no"},
               .state_column = "state",
               .default_order = "create_time ASC"},
    .fields = {masterdata::name_field("姓名", "请输入成员姓名", 10),
               {.name = "telephone",
                .column = "telephone",
                .label = "手机号码",
                .required = "请输入联系电话",
                .pattern = identity::is_mobile,
                .pattern_message = "手机号格式不正确"},
               {.name = "work_no", .column = "work_no", .label = "员工工号", .max_length = 11},
               {.name = "position", .column = "position", .label = "职务", .max_length = 11},
               {.name = "gender", .column = "gender", .kind = FieldKind::integer, .label = "性别", .allowed = {1, 2}, .initial = 1},
               {.name = "dept_ids", .column = "dept_ids", .kind = FieldKind::list, .label = "部门", .max_length = 100},
               {.name = "role_ids", .column = "role_ids", .kind = FieldKind::list, .label = "角色", .max_length = 100},
               {.name = "permissions", .column = "permissions", .kind = FieldKind::list, .label = "权限", .max_length = 500},
               masterdata::remark_field(200),
               masterdata::state_field()},
    .noun = "成员",
};

// The short form used when the request sets simple: only id and name, with the same keyword
// search, state column and order.
const list::Entity picked_members{.table = "members",
                                  .columns = "id AS _id, name",
                                  .keyword_columns = {"name", "telephone", "work_no"},
                                  .state_column = "state",
                                  .default_order = "create_time ASC"};

// Keeps only string items, and a value that is not a list gives an empty vector.
std::vector<db::Value> texts_of(const json& list) {
    std::vector<db::Value> values;
    if (!list.is_array()) return values;
    for (const auto& item : list) {
        if (item.is_string()) values.emplace_back(item.get<std::string>());
    }
    return values;
}

const std::string& administrator_mark() {
    static const std::string mark = catalogue::permission_catalogue()["administrator"]["code"];
    return mark;
}

// table and extra are pasted into the SQL text, so they must be fixed strings from this file; only
// the id and the company go as parameters.
bool company_row(const Scope& scope, std::string_view table, const std::string& id, std::string_view extra = {}) {
    return scope.db
        .query("SELECT 1 FROM " + std::string{table} + " WHERE id = ? AND company_id = ?" + std::string{extra}, id, scope.company_id)
        .next();
}

// Only this company's roles and the administrator mark; a fixed role is
// never newly assigned.
Outcome check_role_ids(const Scope& scope, const json& role_ids, const json& held) {
    // A role already held may stay even when it is now disabled; adding a disabled role that was
    // not held is refused.
    for (const auto& id : role_ids) {
        if (!id.is_string()) return invalid("角色格式不正确");
        const auto& text = id.get_ref<const std::string&>();
        if (text == administrator_mark()) continue;
        if (!company_row(scope, "roles", text)) return invalid("角色不存在");
        const bool newly = std::find(held.begin(), held.end(), id) == held.end();
        if (newly && company_row(scope, "roles", text, " AND disabled = 1")) return invalid("该角色不能分配");
    }
    return done();
}

// Member-level codes only; a warehouse code names a warehouse of this company.
Outcome check_permissions(const Scope& scope, const json& codes) {
    static const std::string prefix = catalogue::permission_catalogue()["member"]["warehouses"]["prefix"];
    for (const auto& code : codes) {
        if (!code.is_string() || !catalogue::is_member_code(code.get_ref<const std::string&>())) return invalid("权限格式不正确");
        const auto& text = code.get_ref<const std::string&>();
        // The text after the prefix is taken as a warehouse id, which must name a warehouse of
        // this company.
        if (text.starts_with(prefix) && !company_row(scope, "warehouses", text.substr(prefix.size()))) return invalid("仓库不存在");
    }
    return done();
}

// Each department id must be a string that names a department row of this company.
Outcome check_departments(const Scope& scope, const json& ids) {
    for (const auto& id : ids) {
        if (!id.is_string() || !company_row(scope, "departments", id.get<std::string>())) return invalid("部门不存在");
    }
    return done();
}

// A missing key is checked as an empty list, so fields absent from a partial save pass; the first
// failing check's refusal is returned.
Outcome check_grants(const Scope& scope, const json& data, const json& held_roles) {
    const auto list = [&](std::string_view key) { return data.contains(key) ? data[key] : json::array(); };
    if (auto checked = check_role_ids(scope, list("role_ids"), held_roles); !checked) return checked;
    if (auto checked = check_permissions(scope, list("permissions")); !checked) return checked;
    return check_departments(scope, list("dept_ids"));
}

struct StoredMember {
    std::string role;
    bool self = false;
    json role_ids = json::array();
};

// A role_ids column that is not a JSON list reads as empty; self marks the caller's own member
// row.
std::optional<StoredMember> stored_member(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT role, role_ids FROM members WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return std::nullopt;
    auto role_ids = json::parse(row.text(1), nullptr, false);
    return StoredMember{row.text(0), scope.membership && scope.membership->member_id == id, role_ids.is_array() ? role_ids : json::array()};
}

// True only when state is present and reads as the integer 0.
bool disabling(const json& data) {
    const auto state = data.find("state");
    return state != data.end() && integer_value(*state) == 0;
}

}  // namespace

const masterdata::RecordType& member_record() { return members; }

// simple swaps in the short entity and ids restricts the list to the given ids. deptIds matches
// members in any listed department or in any department below one, walked through parent_id within
// this company.
json list_members(const Scope& scope, const json& request) {
    const bool simple = flag_field(request, "simple");
    list::Query query(simple ? picked_members : members.entity, scope.company_id, request);
    if (request.is_object() && request.contains("ids")) query.where_in("id", texts_of(request["ids"]));
    if (const auto depts = texts_of(request.is_object() ? request.value("deptIds", json()) : json()); !depts.empty()) {
        query.where(
            "EXISTS (SELECT 1 FROM json_each(members.dept_ids) j WHERE j.value IN (WITH RECURSIVE below(id) AS "
            "(SELECT value FROM json_each(?) UNION SELECT d.id FROM departments d JOIN below ON d.parent_id = below.id "
            "WHERE d.company_id = ?) SELECT id FROM below))",
            {request["deptIds"].dump(), scope.company_id});
    }
    return list::answer(list::run(scope.db, query), query);
}

// An empty id creates a member. An update loads the stored row first, whose held role ids
// check_grants lets stay even when disabled. A new member takes the catalogue's member defaults as
// permissions when none or null are given.
Result<json> save_member(const Scope& scope, std::string_view id, const json& data) {
    const bool creating = id.empty();
    std::optional<StoredMember> stored;
    if (!creating) {
        stored = stored_member(scope, id);
        if (!stored) return Refusal{"NOT_FOUND", "成员不存在"};
        if (stored->role == "creator" && disabling(data)) return invalid("不能禁用创建者");
        if (stored->self && disabling(data)) return invalid("不能禁用自己");
    }
    if (auto checked = check_grants(scope, data, stored ? stored->role_ids : json::array()); !checked) return checked.refusal();
    json fields = data;
    if (creating && (!fields.contains("permissions") || fields["permissions"].is_null())) {
        fields["permissions"] = catalogue::permission_catalogue()["member"]["defaults"];
    }
    auto saved = masterdata::save_record(scope, members, id, fields);
    if (!saved) return saved;
    const std::string saved_id = saved->get<std::string>();
    if (creating) {
        // A new member always starts with no linked account, whatever the request carried.
        scope.db.run("UPDATE members SET user_id = NULL, user_state = 0, user_origin = '', platforms = '[]' WHERE id = ?", saved_id);
    }
    // The creator keeps the creator role; any other member becomes admin when role_ids holds the
    // administrator mark and user otherwise, e.g. ["r1", mark] gives admin.
    scope.db.run(
        "UPDATE members SET role = CASE WHEN role = 'creator' THEN role "
        "WHEN EXISTS (SELECT 1 FROM json_each(role_ids) WHERE json_each.value = ?) THEN 'admin' ELSE 'user' END "
        "WHERE id = ? AND company_id = ?",
        administrator_mark(), saved_id, scope.company_id);
    return saved;
}

// The protect check refuses the creator and the caller's own member with a message; an empty
// string lets the row be deleted.
Outcome delete_members(const Scope& scope, const std::vector<std::string>& ids) {
    const auto protect = [](const Scope& scope, std::string_view id) -> std::string {
        const auto stored = stored_member(scope, id);
        if (stored && stored->role == "creator") return "不能删除创建者";
        if (stored && stored->self) return "不能删除自己";
        return {};
    };
    return masterdata::delete_records(scope, members, ids, {protect});
}

void add_organisation_usage(masterdata::Usage& usage) {
    // A department found in any dept_ids list of this company blocks its deletion with a message;
    // an empty string allows the deletion.
    usage.add_check(masterdata::Entry::department, [](db::Connection& db, std::string_view company_id, std::string_view id) {
        const bool held = db.query(
                                "SELECT 1 FROM members, json_each(members.dept_ids) WHERE members.company_id = ? AND json_each.value = ? "
                                "LIMIT 1",
                                company_id, id)
                              .next();
        return held ? std::string{"该部门下还有成员，不能删除"} : std::string{};
    });
}

}  // namespace cloud::company
