#include "cloud/masterdata/records.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "cloud/actions/registry.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::masterdata {
namespace {

using actions::failure;
using actions::ok;
using nlohmann::json;

struct Column {
    std::string_view name;
    db::Value value;
};

// The stored value of one field, or the message why the input is refused.
struct Read {
    db::Value value;
    std::string problem;
};

std::string too_long(const Field& field) {
    return std::string{field.label} + "不能超过" + std::to_string(field.max_length) + "个字符";
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string{text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1)};
}

Read read_text(const Field& field, const json& input) {
    std::string text;
    if (input.is_string()) text = trimmed(input.get_ref<const std::string&>());
    else if (input.is_number()) text = input.dump();
    else if (!input.is_null()) return {nullptr, std::string{field.label} + "格式不正确"};
    if (text.empty() && !field.required.empty()) return {nullptr, std::string{field.required}};
    if (field.max_length && identity::character_count(text) > field.max_length) return {nullptr, too_long(field)};
    if (!text.empty() && field.pattern && !field.pattern(text)) return {nullptr, std::string{field.pattern_message}};
    return {text, {}};
}

Read read_integer(const Field& field, const json& input) {
    std::optional<std::int64_t> number;
    if (input.is_null() || (input.is_string() && input.get_ref<const std::string&>().empty())) number = field.initial;
    else if (input.is_boolean()) number = input.get<bool>() ? 1 : 0;
    else number = list::integer_value(input);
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
    case FieldKind::flag:
        if (input.is_null()) return {field.initial, {}};
        if (input.is_boolean()) return {std::int64_t{input.get<bool>()}, {}};
        return read_integer(field, input);
    case FieldKind::list:
        if (input.is_null()) return {std::string{"[]"}, {}};
        if (!input.is_array() || !std::all_of(input.begin(), input.end(), [](const json& item) { return item.is_string(); })) {
            return {nullptr, std::string{field.label} + "格式不正确"};
        }
        if (field.max_length && input.size() > field.max_length) return {nullptr, std::string{field.label} + "数量过多"};
        return {input.dump(), {}};
    }
    return {nullptr, "参数错误"};
}

std::string table_of(const RecordType& type) { return std::string{type.entity.table}; }

bool exists(actions::Context& context, const RecordType& type, std::string_view id, std::string_view scope_value = {}) {
    std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE id = ? AND company_id = ?";
    if (!scope_value.empty()) sql += " AND " + std::string{type.scope} + " = ?";
    auto row = context.db.query(sql);
    std::vector<db::Value> values{std::string{id}, context.company_id()};
    if (!scope_value.empty()) values.emplace_back(std::string{scope_value});
    list::bind_values(row, values);
    return row.next();
}

std::string stored_text(actions::Context& context, const RecordType& type, std::string_view column, std::string_view id) {
    auto row = context.db.query("SELECT " + std::string{column} + " FROM " + table_of(type) + " WHERE id = ? AND company_id = ?",
                                id, context.company_id());
    return row.next() ? row.text(0) : std::string{};
}

// Empty when `parent` may hold the record `id`; walking up from the parent
// must not reach the record itself.
std::string parent_problem(actions::Context& context, const RecordType& type, std::string_view id, std::string parent,
                           std::string_view scope_value) {
    if (parent.empty()) return {};
    if (!exists(context, type, parent, scope_value)) return "上级" + std::string{type.noun} + "不存在";
    for (int depth = 0; !parent.empty() && depth < 1000; ++depth) {
        if (parent == id) return "上级" + std::string{type.noun} + "不能是自身或其下级";
        parent = stored_text(context, type, type.parent, parent);
    }
    return {};
}

// The first unique field whose value another record already has.
const Field* taken_field(actions::Context& context, const RecordType& type, std::string_view id, const std::vector<Column>& columns,
                         std::string_view scope_value) {
    for (const auto& field : type.fields) {
        if (!field.unique) continue;
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == field.column; });
        const auto* text = column == columns.end() ? nullptr : std::get_if<std::string>(&column->value);
        if (!text || text->empty()) continue;
        std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE company_id = ? AND " + std::string{field.column} + " = ? AND id <> ?";
        std::vector<db::Value> values{context.company_id(), *text, std::string{id}};
        if (!type.scope.empty()) {
            sql += " AND " + std::string{type.scope} + " = ?";
            values.emplace_back(std::string{scope_value});
        }
        auto row = context.db.query(sql);
        list::bind_values(row, values);
        if (row.next()) return &field;
    }
    return nullptr;
}

}  // namespace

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

json save_record(actions::Context& context, const RecordType& type, std::string_view id, const json& data) {
    const bool creating = id.empty();
    if (!creating && !exists(context, type, id)) return failure("NOT_FOUND", std::string{type.noun} + "不存在");
    std::vector<Column> columns;
    for (const auto& field : type.fields) {
        if (field.fixed && !creating) continue;
        const auto found = data.find(field.name);
        const bool present = found != data.end() && !found->is_null();
        if (!present && !creating) continue;
        auto read = read_field(field, present ? *found : json());
        if (!read.problem.empty()) return failure("INVALID_PARAM", read.problem);
        columns.push_back({field.column, std::move(read.value)});
    }
    std::string scope_value;
    if (!type.scope.empty()) {
        scope_value = creating ? text_field(data, type.scope) : stored_text(context, type, type.scope, id);
        const auto& allowed = type.scope_values;
        if (std::find(allowed.begin(), allowed.end(), scope_value) == allowed.end()) return failure("INVALID_PARAM", "类型不正确");
        if (creating) columns.push_back({type.scope, scope_value});
    }
    if (!type.parent.empty() && (creating || data.contains(type.parent))) {
        const std::string parent = text_field(data, type.parent);
        if (auto problem = parent_problem(context, type, id, parent, scope_value); !problem.empty()) {
            return failure("INVALID_PARAM", problem);
        }
        columns.push_back({type.parent, parent});
    }
    if (const auto* taken = taken_field(context, type, id, columns, scope_value)) {
        return failure("INVALID_PARAM", std::string{taken->label} + "已存在");
    }
    std::vector<db::Value> values;
    std::string sql;
    if (creating) {
        const std::string new_id = crypto::new_id();
        std::string names = "id, company_id, create_uid, create_time";
        std::string marks = "?, ?, ?, ?";
        values = {new_id, context.company_id(), context.user_id, context.now_ms};
        for (auto& column : columns) {
            names += ", " + std::string{column.name};
            marks += ", ?";
            values.push_back(std::move(column.value));
        }
        sql = "INSERT INTO " + table_of(type) + " (" + names + ") VALUES (" + marks + ")";
        auto statement = context.db.query(sql);
        list::bind_values(statement, values);
        while (statement.next()) {
        }
        return ok(new_id);
    }
    if (columns.empty()) return ok(std::string{id});
    sql = "UPDATE " + table_of(type) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + std::string{columns[i].name} + " = ?";
        values.push_back(std::move(columns[i].value));
    }
    sql += " WHERE id = ? AND company_id = ?";
    values.emplace_back(std::string{id});
    values.emplace_back(context.company_id());
    auto statement = context.db.query(sql);
    list::bind_values(statement, values);
    while (statement.next()) {
    }
    return ok(std::string{id});
}

json get_record(actions::Context& context, const RecordType& type, std::string_view id) {
    auto row = context.db.query("SELECT " + std::string{type.entity.columns} + " FROM " + table_of(type) +
                                " WHERE id = ? AND company_id = ?", id, context.company_id());
    auto rows = list::rows_of(row, type.entity.json_columns);
    if (rows.empty()) return failure("NOT_FOUND", std::string{type.noun} + "不存在");
    return ok(rows.front());
}

// Deletes in rounds, so that a parent checked together with its children
// goes once they are gone; whatever is still refused fails the whole call.
json delete_records(actions::Context& context, const RecordType& type, const std::vector<std::string>& ids,
                    const std::vector<UseCheck>& checks) {
    if (ids.empty()) return failure("INVALID_PARAM", "请选择要删除的" + std::string{type.noun});
    for (const auto& id : ids) {
        if (!exists(context, type, id)) return failure("NOT_FOUND", std::string{type.noun} + "不存在");
    }
    std::vector<std::string> left = ids;
    std::string refusal;
    for (bool progress = true; !left.empty() && progress;) {
        progress = false;
        refusal.clear();
        std::vector<std::string> refused;
        for (const auto& id : left) {
            std::string problem;
            for (const auto& check : checks) {
                if (problem = check(context, id); !problem.empty()) break;
            }
            if (problem.empty()) {
                context.db.run("DELETE FROM " + table_of(type) + " WHERE id = ? AND company_id = ?", id, context.company_id());
                progress = true;
            } else {
                if (refusal.empty()) refusal = problem;
                refused.push_back(id);
            }
        }
        left = std::move(refused);
    }
    if (!left.empty()) return failure("IN_USE", refusal);
    return ok();
}

UseCheck refuse_with_children(const RecordType& type, std::string message) {
    const std::string sql = "SELECT 1 FROM " + table_of(type) + " WHERE company_id = ? AND " + std::string{type.parent} + " = ? LIMIT 1";
    return [sql, message = std::move(message)](actions::Context& context, std::string_view id) {
        auto row = context.db.query(sql, context.company_id(), id);
        return row.next() ? message : std::string{};
    };
}

UseCheck refuse_while_used(Entry entry) {
    return [entry](actions::Context& context, std::string_view id) {
        return usage_refusal(context.db, entry, context.company_id(), id);
    };
}

list::Query list_query(actions::Context& context, const RecordType& type, const json& request) {
    list::Query query{type.entity, context.company_id(), request};
    if (!type.scope.empty()) query.where(std::string{type.scope} + " = ?", {text_field(request, type.scope)});
    return query;
}

json tree_or_answer(actions::Context& context, const RecordType& type, const list::Result& result, const list::Query& query) {
    return !type.parent.empty() && flag_field(context.data, "tree") ? as_tree(result.rows, type.parent) : list::answer(result, query);
}

}  // namespace cloud::masterdata
