// Dictionaries: company-defined code lists and their items.
#include "cloud/actions/areas.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/handlers.hpp"

namespace cloud::actions {
namespace {

using masterdata::RecordType;
using nlohmann::json;

constexpr std::string_view administrator = "manager-admin";

bool is_item_value(std::string_view text) {
    return text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
}

const RecordType dicts{
    .entity = {.table = "dicts",
               .columns = "id AS _id, code, name, state, remark, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .default_order = "create_time ASC"},
    .fields = {masterdata::name_field("字典名称", "请输入字典名称", 10),
               {.name = "code", .column = "code", .label = "字典编码", .max_length = 10, .required = "请输入字典编码", .fixed = true,
                .unique = true, .pattern = identity::is_identifier, .pattern_message = "格式不对！只能是英文"},
               masterdata::state_field(), masterdata::remark_field(100)},
    .noun = "字典",
};

const RecordType items{
    .entity = {.table = "dict_items",
               .columns = "id AS _id, code, name, value, sort, state, remark, create_time",
               .keyword_columns = {"name", "value"},
               .state_column = "state",
               .default_order = "sort ASC, create_time ASC"},
    .fields = {{.name = "code", .column = "code", .label = "字典编码", .required = "缺少字典编码", .fixed = true},
               masterdata::name_field("字典名", "请输入字典名", 10),
               {.name = "value", .column = "value", .label = "字典值", .max_length = 10, .required = "请输入字典值",
                .pattern = is_item_value, .pattern_message = "格式不对！只能包含英文数字下划线"},
               masterdata::sort_field(), masterdata::state_field(), masterdata::remark_field(200)},
    .noun = "字典数据",
};

bool dict_exists(Context& context, std::string_view code) {
    auto row = context.db.query("SELECT 1 FROM dicts WHERE company_id = ? AND code = ?", context.company_id(), code);
    return row.next();
}

// The items go with their dictionary.
json delete_dict(Context& context) {
    const auto id = text_field(context.data, "id");
    auto code = context.db.query("SELECT code FROM dicts WHERE id = ? AND company_id = ?", id, context.company_id());
    const std::string dict_code = code.next() ? code.text(0) : std::string{};
    auto result = masterdata::delete_handler(dicts, "id", {})(context);
    if (!is_failure(result)) context.db.run("DELETE FROM dict_items WHERE company_id = ? AND code = ?", context.company_id(), dict_code);
    return result;
}

json list_items(Context& context) {
    auto query = masterdata::list_query(context, items, context.data);
    query.where("code = ?", {text_field(context.data, "code")});
    return ok(list::answer(list::run(context.db, query), query));
}

json save_item(Context& context) {
    const auto id = text_field(context.data, "id");
    const auto data = object_field(context.data, "data");
    if (id.empty() && !dict_exists(context, text_field(data, "code"))) return failure("INVALID_PARAM", "字典不存在");
    return masterdata::save_record(context, items, id, data);
}

// Every dictionary with its items, for the dictionary store. The store
// starts with "status" and is replaced by this answer, so "status" stays
// in it unless the company defines its own.
json dict_data(Context& context) {
    json answer = json::array();
    auto dict_rows = context.db.query("SELECT id, code, name, state, remark FROM dicts WHERE company_id = ? ORDER BY create_time",
                                      context.company_id());
    bool has_status = false;
    while (dict_rows.next()) {
        has_status = has_status || dict_rows.text(1) == "status";
        answer.push_back({{"_id", dict_rows.text(0)}, {"code", dict_rows.text(1)}, {"name", dict_rows.text(2)},
                          {"state", dict_rows.integer(3)}, {"remark", dict_rows.text(4)}, {"children", json::array()}});
    }
    auto item_rows = context.db.query(
        "SELECT id, code, name, value, state, remark FROM dict_items WHERE company_id = ? ORDER BY sort, create_time", context.company_id());
    while (item_rows.next()) {
        for (auto& dict : answer) {
            if (dict["code"] != item_rows.text(1)) continue;
            dict["children"].push_back({{"_id", item_rows.text(0)}, {"name", item_rows.text(2)}, {"value", item_rows.text(3)},
                                        {"state", item_rows.integer(4)}, {"remark", item_rows.text(5)}});
        }
    }
    if (!has_status) {
        answer.push_back({{"code", "status"},
                          {"name", "状态"},
                          {"state", 1},
                          {"children", json::array({{{"name", "正常"}, {"value", 1}}, {{"name", "停用"}, {"value", 0}}})}});
    }
    return ok(answer);
}

}  // namespace

void add_dictionary_actions(Registry& registry) {
    const std::string admin{administrator};
    registry.add({"system/dict/getDictData", Access::member, "", dict_data});
    registry.add({"system/dict/listDict", Access::member, "", [](Context& c) {
                      // The screen's box "字典类型名称/编码" arrives as `name`.
                      json request = c.data;
                      if (!request.contains("keyword")) request["keyword"] = text_field(c.data, "name");
                      const auto query = masterdata::list_query(c, dicts, request);
                      return ok(list::answer(list::run(c.db, query), query));
                  }});
    registry.add({"system/dict/getDict", Access::member, "", masterdata::get_handler(dicts)});
    registry.add({"system/dict/saveDict", Access::member, admin, masterdata::save_handler(dicts)});
    registry.add({"system/dict/deleteDict", Access::member, admin, delete_dict});
    registry.add({"system/dict/listDictItem", Access::member, "", list_items});
    registry.add({"system/dict/getDictItem", Access::member, "", masterdata::get_handler(items)});
    registry.add({"system/dict/saveDictItem", Access::member, admin, save_item});
}

}  // namespace cloud::actions
