/*
 * Validates, stores, reads, deletes and reorders master records described by a RecordType, always
 * within the Scope's company. save_record reads each Field through read_field into Column values,
 * settles the scope value and the parent, checks unique fields with taken_field, then issues one
 * INSERT or UPDATE. Types with a scope column also filter by that value or store it.
 * delete_records runs UseCheck callbacks such as those from refuse_with_children or
 * refuse_while_used, plus an optional AfterDelete hook, while list_query and tree_or_answer fit
 * record types to the generic list module.
 */
#include "cloud/masterdata/records.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/list/run.hpp"
#include "cloud/text.hpp"

namespace cloud::masterdata {
namespace {

using nlohmann::json;

// Every input problem shares the INVALID_PARAM code; the message carries the field-specific
// reason.
Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

Refusal not_found(const RecordType& type) { return {"NOT_FOUND", std::string{type.noun} + "不存在"}; }

// One column to write: its name and its converted value, bound in order to the generated SQL.
struct Column {
    std::string_view name;
    db::Value value;
};

// The stored value of one field, or the message why the input is refused.
struct Read {
    db::Value value;
    std::string problem;
};

std::string too_long(const Field& field) { return std::string{field.label} + "不能超过" + std::to_string(field.max_length) + "个字符"; }

// Strings are trimmed and numbers keep their JSON text, so 12 becomes "12"; null reads as empty
// and any other JSON type is refused. The checks run as required, then length, then pattern, so an
// empty optional value skips the pattern and is stored as an empty string.
Read read_text(const Field& field, const json& input) {
    std::string text;
    if (input.is_string())
        text = trimmed(input.get_ref<const std::string&>());
    else if (input.is_number())
        text = input.dump();
    else if (!input.is_null())
        return {nullptr, std::string{field.label} + "格式不正确"};
    if (text.empty() && !field.required.empty()) return {nullptr, std::string{field.required}};
    // Length is measured by identity::character_count rather than byte size, and a max_length of 0
    // disables the check.
    if (field.max_length && identity::character_count(text) > field.max_length) return {nullptr, too_long(field)};
    if (!text.empty() && field.pattern && !field.pattern(text)) return {nullptr, std::string{field.pattern_message}};
    return {text, {}};
}

// Null or an empty string takes the field's initial value, booleans read as 1 or 0, and anything
// else goes through integer_value. A missing number or one outside a non-empty allowed list is
// refused: with allowed {1, 2}, input 3 is refused.
Read read_integer(const Field& field, const json& input) {
    std::optional<std::int64_t> number;
    if (input.is_null() || (input.is_string() && input.get_ref<const std::string&>().empty()))
        number = field.initial;
    else if (input.is_boolean())
        number = input.get<bool>() ? 1 : 0;
    else
        number = integer_value(input);
    const auto& allowed = field.allowed;
    if (!number || (!allowed.empty() && std::find(allowed.begin(), allowed.end(), *number) == allowed.end())) {
        return {nullptr, std::string{field.label} + "取值不正确"};
    }
    return {*number, {}};
}

Read read_field(const Field& field, const json& input) {
    switch (field.kind) {
        case FieldKind::text: return read_text(field, input);
        case FieldKind::integer: return read_integer(field, input);
        // Flags take null as the initial value and booleans directly; other input follows the
        // integer rules, allowed list included.
        case FieldKind::flag:
            if (input.is_null()) return {field.initial, {}};
            if (input.is_boolean()) return {std::int64_t{input.get<bool>()}, {}};
            return read_integer(field, input);
        case FieldKind::list: {
            // Lists are stored as JSON text, so null becomes "[]" unless the field is required.
            if (input.is_null()) return field.required.empty() ? Read{std::string{"[]"}, {}} : Read{nullptr, std::string{field.required}};
            if (!input.is_array() || !std::all_of(input.begin(), input.end(), [](const json& item) { return item.is_string(); })) {
                return {nullptr, std::string{field.label} + "格式不正确"};
            }
            // For lists, max_length caps the number of items, not characters.
            if (field.max_length && input.size() > field.max_length) return {nullptr, std::string{field.label} + "数量过多"};
            const bool blank = std::all_of(input.begin(), input.end(),
                                           [](const json& item) { return trimmed(item.get_ref<const std::string&>()).empty(); });
            // An array of only blank strings counts as missing for a required list.
            if (blank && !field.required.empty()) return {nullptr, std::string{field.required}};
            return {input.dump(), {}};
        }
    }
    // Reached only for a FieldKind outside the cases above.
    return {nullptr, "参数错误"};
}

std::string table_of(const RecordType& type) { return std::string{type.entity.table}; }

// True when a row with this id belongs to the scope's company and, if scope_value is given, to
// that scope value as well.
bool exists(const Scope& scope, const RecordType& type, std::string_view id, std::string_view scope_value = {}) {
    std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE id = ? AND company_id = ?";
    if (!scope_value.empty()) sql += " AND " + std::string{type.scope} + " = ?";
    std::vector<db::Value> values{std::string{id}, scope.company_id};
    if (!scope_value.empty()) values.emplace_back(std::string{scope_value});
    return scope.db.query_values(sql, values).next();
}

// Returns empty both for a missing row and for an empty stored value; callers cannot tell the two
// apart.
std::string stored_text(const Scope& scope, const RecordType& type, std::string_view column, std::string_view id) {
    auto row = scope.db.query("SELECT " + std::string{column} + " FROM " + table_of(type) + " WHERE id = ? AND company_id = ?", id,
                              scope.company_id);
    return row.next() ? row.text(0) : std::string{};
}

// Empty when `parent` may hold the record `id`; walking up from the parent
// must not reach the record itself.
std::string parent_problem(const Scope& scope, const RecordType& type, std::string_view id, std::string parent,
                           std::string_view scope_value) {
    if (parent.empty()) return {};
    // The parent must exist in the same company and, for scoped types, under the same scope value.
    if (!exists(scope, type, parent, scope_value)) return "上级" + std::string{type.noun} + "不存在";
    // Walks up the stored parent chain; meeting id means the new parent is the record or one of
    // its descendants. The walk stops at an empty parent, at a missing row (read as empty) or
    // after 1000 steps, so a loop already in the stored data cannot hang it. On create id is empty
    // while parent is non-empty inside the loop, so it never matches.
    for (int depth = 0; !parent.empty() && depth < 1000; ++depth) {
        if (parent == id) return "上级" + std::string{type.noun} + "不能是自身或其下级";
        parent = stored_text(scope, type, type.parent, parent);
    }
    return {};
}

// The first unique field whose value another record already has.
const Field* taken_field(const Scope& scope, const RecordType& type, std::string_view id, const std::vector<Column>& columns,
                         std::string_view scope_value) {
    // Only text columns about to be written are compared, so a unique field left out of an update,
    // or written empty, is never checked.
    for (const auto& field : type.fields) {
        if (!field.unique) continue;
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == field.column; });
        const auto* text = column == columns.end() ? nullptr : std::get_if<std::string>(&column->value);
        if (!text || text->empty()) continue;
        // The id <> ? clause keeps an update from clashing with its own row.
        std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE company_id = ? AND " + std::string{field.column} + " = ? AND id <> ?";
        std::vector<db::Value> values{scope.company_id, *text, std::string{id}};
        if (!type.scope.empty()) {
            // For scoped types a value only has to be unique within the same scope value.
            sql += " AND " + std::string{type.scope} + " = ?";
            values.emplace_back(std::string{scope_value});
        }
        if (scope.db.query_values(sql, values).next()) return &field;
    }
    return nullptr;
}

}  // namespace

// Accepts one id string or an array; empty strings and non-text items are dropped, and any other
// JSON yields an empty list.
std::vector<std::string> id_list(const json& value) {
    std::vector<std::string> ids;
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) ids.push_back(value.get<std::string>());
    if (value.is_array()) {
        for (const auto& item : value) {
            if (item.is_string() && !item.get_ref<const std::string&>().empty()) ids.push_back(item.get<std::string>());
        }
    }
    return ids;
}

Result<json> save_record(const Scope& scope, const RecordType& type, std::string_view id, const json& data) {
    // An empty id means create; otherwise the record must already exist in this company.
    const bool creating = id.empty();
    if (!creating && !exists(scope, type, id)) return not_found(type);
    std::vector<Column> columns;
    for (const auto& field : type.fields) {
        // Fixed fields are written only on create.
        if (field.fixed && !creating) continue;
        const auto found = data.find(field.name);
        const bool present = found != data.end() && !found->is_null();
        // On update, absent or null fields are left as they are, so null cannot clear a value; on
        // create every field is read, so absent ones take their defaults or fail as required.
        if (!present && !creating) continue;
        auto read = read_field(field, present ? *found : json());
        if (!read.problem.empty()) return invalid(read.problem);
        columns.push_back({field.column, std::move(read.value)});
    }
    std::string scope_value;
    if (!type.scope.empty()) {
        // On create the scope value comes from the request; on update it is read back from the row
        // and never written, because only creates append it to columns.
        scope_value = creating ? text_field(data, type.scope) : stored_text(scope, type, type.scope, id);
        const auto& allowed = type.scope_values;
        // A scope value outside scope_values is refused, an empty one included unless it is
        // listed.
        if (std::find(allowed.begin(), allowed.end(), scope_value) == allowed.end()) return invalid("类型不正确");
        if (creating) columns.push_back({type.scope, scope_value});
    }
    // The parent is written on every create, but on update only when the request carries the
    // parent key; an empty parent passes parent_problem and is stored as is.
    if (!type.parent.empty() && (creating || data.contains(type.parent))) {
        const std::string parent = text_field(data, type.parent);
        if (auto problem = parent_problem(scope, type, id, parent, scope_value); !problem.empty()) {
            return invalid(problem);
        }
        columns.push_back({type.parent, parent});
    }
    // Uniqueness is checked last, against the values about to be written and within the settled
    // scope value.
    if (const auto* taken = taken_field(scope, type, id, columns, scope_value)) {
        return invalid(std::string{taken->label} + "已存在");
    }
    std::vector<db::Value> values;
    if (creating) {
        // The id, company, creating user and time are always set by the server and go ahead of the
        // field columns.
        const std::string new_id = crypto::new_id();
        std::string names = "id, company_id, create_uid, create_time";
        std::string marks = "?, ?, ?, ?";
        values = {new_id, scope.company_id, scope.user_id, scope.now_ms};
        for (auto& column : columns) {
            names += ", " + std::string{column.name};
            marks += ", ?";
            values.push_back(std::move(column.value));
        }
        scope.db.run_values("INSERT INTO " + table_of(type) + " (" + names + ") VALUES (" + marks + ")", values);
        return json(new_id);
    }
    // An update with nothing to change skips the UPDATE and still answers with the id.
    if (columns.empty()) return json(std::string{id});
    std::string sql = "UPDATE " + table_of(type) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + std::string{columns[i].name} + " = ?";
        values.push_back(std::move(columns[i].value));
    }
    sql += " WHERE id = ? AND company_id = ?";
    values.emplace_back(std::string{id});
    values.emplace_back(scope.company_id);
    scope.db.run_values(sql, values);
    return json(std::string{id});
}

Result<json> get_record(const Scope& scope, const RecordType& type, std::string_view id) {
    auto row = scope.db.query("SELECT " + std::string{type.entity.columns} + " FROM " + table_of(type) + " WHERE id = ? AND company_id = ?",
                              id, scope.company_id);
    // Going through list::rows_of with the entity's JSON columns gives a single record the same
    // shape as a list row.
    auto rows = list::rows_of(row, type.entity.json_columns);
    if (rows.empty()) return not_found(type);
    return rows.front();
}

// Deletes in rounds, so that a parent checked together with its children
// goes once they are gone; whatever is still refused fails the whole call.
Outcome delete_records(const Scope& scope, const RecordType& type, const std::vector<std::string>& ids, const std::vector<UseCheck>& checks,
                       const AfterDelete& after) {
    // Every id must exist before anything is deleted; one unknown id fails the call with nothing
    // removed.
    if (ids.empty()) return invalid("请选择要删除的" + std::string{type.noun});
    for (const auto& id : ids) {
        if (!exists(scope, type, id)) return not_found(type);
    }
    std::vector<std::string> left = ids;
    std::string refusal;
    // A new round starts only when the previous one deleted something. Deleting parent P and child
    // C with refuse_with_children: round one refuses P and deletes C, round two deletes P.
    for (bool progress = true; !left.empty() && progress;) {
        progress = false;
        refusal.clear();
        std::vector<std::string> refused;
        for (const auto& id : left) {
            std::string problem;
            for (const auto& check : checks) {
                // Checks stop at the first one that gives a message.
                if (problem = check(scope, id); !problem.empty()) break;
            }
            if (problem.empty()) {
                scope.db.run("DELETE FROM " + table_of(type) + " WHERE id = ? AND company_id = ?", id, scope.company_id);
                // The hook runs once for each deleted id, right after its row is removed.
                if (after) after(scope, id);
                progress = true;
            } else {
                // Only the first refusal of the last round is reported.
                if (refusal.empty()) refusal = problem;
                refused.push_back(id);
            }
        }
        left = std::move(refused);
    }
    // IN_USE means a whole round freed nothing while ids remained.
    if (!left.empty()) return Refusal{"IN_USE", refusal};
    return done();
}

// The SQL text is built once when the check is made; each call binds company and id and refuses
// while any row names the id as its parent.
UseCheck refuse_with_children(const RecordType& type, std::string message) {
    const std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE company_id = ? AND " + std::string{type.parent} + " = ? LIMIT 1";
    return [sql, message = std::move(message)](const Scope& scope, std::string_view id) {
        auto row = scope.db.query(sql, scope.company_id, id);
        return row.next() ? message : std::string{};
    };
}

UseCheck refuse_while_used(const Usage& usage, Entry entry) {
    // Captures usage by reference, so the Usage must outlive the check.
    return [&usage, entry](const Scope& scope, std::string_view id) { return usage.refusal(scope.db, entry, scope.company_id, id); };
}

AfterDelete release_hooks(const Usage& usage, Entry entry) {
    // Captures usage by reference, so the Usage must outlive the hook.
    return [&usage, entry](const Scope& scope, std::string_view id) { usage.release(scope.db, entry, scope.company_id, id); };
}

Outcome sort_records(const Scope& scope, const RecordType& type, const std::vector<std::string>& ids) {
    if (ids.empty()) return invalid("请选择排序的数据");
    const std::string sql = "UPDATE " + table_of(type) + " SET sort = ? WHERE id = ? AND company_id = ?";
    // Positions start at 10, so ids [a, b, c] get sort 10, 11 and 12; rows not listed keep their
    // sort, and rows of other companies are untouched.
    for (std::size_t i = 0; i < ids.size(); ++i) scope.db.run(sql, static_cast<std::int64_t>(i + 10), ids[i], scope.company_id);
    return done();
}

list::Query list_query(const Scope& scope, const RecordType& type, const json& request) {
    list::Query query{type.entity, scope.company_id, request};
    // Scoped types list only rows with the scope value sent in the request.
    if (!type.scope.empty()) query.where(std::string{type.scope} + " = ?", {text_field(request, type.scope)});
    return query;
}

json tree_or_answer(const json& request, const RecordType& type, const list::Result& result, const list::Query& query) {
    // A tree is built only for types with a parent column when the request sets tree, and it goes
    // out as a bare array without total or totals.
    return !type.parent.empty() && flag_field(request, "tree") ? as_tree(result.rows, type.parent) : list::answer(result, query);
}

}  // namespace cloud::masterdata
