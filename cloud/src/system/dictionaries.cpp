/*
 * Keeps company dictionaries and their items. A dictionary's code is unique and cannot change, and
 * items point to their dictionary by that code rather than by id. Deleting dictionaries also
 * deletes their items by code, and a new item needs an existing dictionary. dictionary_data
 * returns every dictionary with its items as children, adding a built-in "status" dictionary when
 * the company has none.
 */
#include "cloud/system/dictionaries.hpp"

#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/masterdata/records.hpp"

namespace cloud::system {
namespace {

using masterdata::RecordType;
using nlohmann::json;

bool is_item_value(std::string_view text) {
    // Allows only ASCII letters, digits and '_'; an empty text also passes this check.
    return text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
}

const RecordType dicts{
    .entity = {.table = "dicts",
               .columns = "id AS _id, code, name, state, remark, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .default_order = "create_time ASC"},
    .fields = {masterdata::name_field("字典名称", "请输入字典名称", 10),
               {.name = "code",
                .column = "code",
                .label = "字典编码",
                .max_length = 10,
                .required = "请输入字典编码",
                .fixed = true,
                .unique = true,
                .pattern = identity::is_identifier,
                .pattern_message = "格式不对！只能是英文"},
               masterdata::state_field(),
               masterdata::remark_field(100)},
    .noun = "字典",
};

// code holds the parent dictionary's code and stays fixed once saved.
const RecordType items{
    .entity = {.table = "dict_items",
               .columns = "id AS _id, code, name, value, sort, state, remark, create_time",
               .keyword_columns = {"name", "value"},
               .state_column = "state",
               .default_order = "sort ASC, create_time ASC"},
    .fields = {{.name = "code", .column = "code", .label = "字典编码", .required = "缺少字典编码", .fixed = true},
               masterdata::name_field("字典名", "请输入字典名", 10),
               {.name = "value",
                .column = "value",
                .label = "字典值",
                .max_length = 10,
                .required = "请输入字典值",
                .pattern = is_item_value,
                .pattern_message = "格式不对！只能包含英文数字下划线"},
               masterdata::sort_field(),
               masterdata::state_field(),
               masterdata::remark_field(200)},
    .noun = "字典数据",
};

bool dict_exists(const Scope& scope, std::string_view code) {
    return scope.db.query("SELECT 1 FROM dicts WHERE company_id = ? AND code = ?", scope.company_id, code).next();
}

}  // namespace

const RecordType& dictionary_record() { return dicts; }

const RecordType& dictionary_item_record() { return items; }

Outcome delete_dictionaries(const Scope& scope, const std::vector<std::string>& ids) {
    // Codes are collected before the delete, since the rows are gone after it. Ids that are
    // missing or belong to another company yield no code.
    std::vector<std::string> codes;
    for (const auto& id : ids) {
        auto code = scope.db.query("SELECT code FROM dicts WHERE id = ? AND company_id = ?", id, scope.company_id);
        if (code.next()) codes.push_back(code.text(0));
    }
    auto deleted = masterdata::delete_records(scope, dicts, ids, {});
    // Items are removed only when delete_records succeeded, and its outcome is what the caller
    // gets.
    if (!deleted) return deleted;
    for (const auto& code : codes) scope.db.run("DELETE FROM dict_items WHERE company_id = ? AND code = ?", scope.company_id, code);
    return deleted;
}

Result<json> save_dictionary_item(const Scope& scope, std::string_view id, const json& data) {
    // Only a new item is checked against its dictionary; an update keeps its fixed code.
    if (id.empty() && !dict_exists(scope, text_field(data, "code"))) return Refusal{"INVALID_PARAM", "字典不存在"};
    return masterdata::save_record(scope, items, id, data);
}

json dictionary_data(const Scope& scope) {
    json answer = json::array();
    auto dict_rows =
        scope.db.query("SELECT id, code, name, state, remark FROM dicts WHERE company_id = ? ORDER BY create_time", scope.company_id);
    bool has_status = false;
    while (dict_rows.next()) {
        // Tracks whether the company has its own "status" dictionary, which replaces the built-in
        // one.
        has_status = has_status || dict_rows.text(1) == "status";
        answer.push_back({{"_id", dict_rows.text(0)},
                          {"code", dict_rows.text(1)},
                          {"name", dict_rows.text(2)},
                          {"state", dict_rows.integer(3)},
                          {"remark", dict_rows.text(4)},
                          {"children", json::array()}});
    }
    auto item_rows = scope.db.query(
        "SELECT id, code, name, value, state, remark FROM dict_items WHERE company_id = ? ORDER BY sort, create_time", scope.company_id);
    while (item_rows.next()) {
        // Each item is attached to every dictionary with its code. An item whose code matches no
        // dictionary is left out.
        for (auto& dict : answer) {
            if (dict["code"] != item_rows.text(1)) continue;
            dict["children"].push_back({{"_id", item_rows.text(0)},
                                        {"name", item_rows.text(2)},
                                        {"value", item_rows.text(3)},
                                        {"state", item_rows.integer(4)},
                                        {"remark", item_rows.text(5)}});
        }
    }
    if (!has_status) {
        // The built-in entry has no _id and no remark, and its item values are the numbers 1 and
        // 0, where stored items hold text.
        answer.push_back({{"code", "status"},
                          {"name", "状态"},
                          {"state", 1},
                          {"children", json::array({{{"name", "正常"}, {"value", 1}}, {{"name", "停用"}, {"value", 0}}})}});
    }
    return answer;
}

}  // namespace cloud::system
