// System settings groups, document layouts and bill-number rules.
#include "cloud/actions/areas.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/records.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/numbering/rule_format.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;

constexpr std::string_view administrator = "manager-admin";
constexpr std::size_t max_name_length = 50;
constexpr std::size_t max_stored_bytes = 512 * 1024;

// Settings groups and layouts are kept as JSON per company and name; the
// table is chosen by the action, never by the request.
struct NamedData {
    std::string_view table;
};
constexpr NamedData settings{"setting_data"};
constexpr NamedData layouts{"theme_data"};

bool valid_name(std::string_view name) { return !name.empty() && identity::character_count(name) <= max_name_length; }

json read_named(Context& context, const NamedData& kind, std::string_view name) {
    auto row = context.db.query("SELECT data FROM " + std::string{kind.table} + " WHERE company_id = ? AND name = ?",
                                context.company_id(), name);
    if (!row.next()) return nullptr;
    return {{"name", name}, {"data", json::parse(row.text(0), nullptr, false)}};
}

json get_named(Context& context, const NamedData& kind) {
    const auto name = text_field(context.data, "name");
    if (!valid_name(name)) return failure("INVALID_PARAM", "缺少配置名称");
    return ok(read_named(context, kind, name));
}

json save_named(Context& context, const NamedData& kind) {
    const auto name = text_field(context.data, "name");
    if (!valid_name(name)) return failure("INVALID_PARAM", "缺少配置名称");
    const auto found = context.data.find("data");
    if (found == context.data.end() || !(found->is_object() || found->is_array())) return failure("INVALID_PARAM", "配置数据格式不正确");
    const std::string text = found->dump();
    if (text.size() > max_stored_bytes) return failure("INVALID_PARAM", "配置数据过大");
    context.db.run("INSERT INTO " + std::string{kind.table} +
                       " (company_id, name, data, update_time) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (company_id, name) DO UPDATE SET data = excluded.data, update_time = excluded.update_time",
                   context.company_id(), name, text, context.now_ms);
    return ok();
}

// Only the groups that were ever saved are answered.
json get_settings(Context& context) {
    json answer = json::array();
    const auto names = context.data.value("names", json::array());
    if (!names.is_array()) return ok(answer);
    for (const auto& name : names) {
        if (!name.is_string() || !valid_name(name.get_ref<const std::string&>())) continue;
        if (auto stored = read_named(context, settings, name.get<std::string>()); !stored.is_null()) answer.push_back(std::move(stored));
    }
    return ok(answer);
}

const masterdata::RecordType bill_rules{
    .entity = {.table = "bill_no_rules",
               .columns = "id AS _id, bill_type, name, prefix, rule, set_num AS setNum, init_seq_no AS initSeqNo, sequence, state, "
                          "create_time",
               .keyword_columns = {"name", "prefix"},
               .state_column = "state",
               .default_order = "sort ASC"},
    .noun = "单号规则",
};

void add_descriptions(json& rows) {
    for (auto& row : rows) {
        row["desc"] = numbering::describe(row.value("prefix", ""), row.value("rule", ""), row.value("setNum", 3));
    }
}

json list_bill_rules(Context& context) {
    numbering::ensure_rules(context.db, context.company_id(), context.now_ms);
    const auto query = masterdata::list_query(context, bill_rules, context.data);
    auto result = list::run(context.db, query);
    add_descriptions(result.rows);
    return ok(list::answer(result, query));
}

// Rules are only edited: the bill types come from the cloud. The
// description is computed here, whatever the request says it is.
json save_bill_rule(Context& context) {
    const auto id = text_field(context.data, "id");
    const auto data = object_field(context.data, "data");
    auto exists = context.db.query("SELECT 1 FROM bill_no_rules WHERE id = ? AND company_id = ?", id, context.company_id());
    if (id.empty() || !exists.next()) return failure("NOT_FOUND", "单号规则不存在");
    const std::string prefix = text_field(data, "prefix");
    if (prefix.empty()) return failure("INVALID_PARAM", "请填写编号前缀");
    if (identity::character_count(prefix) > 8) return failure("INVALID_PARAM", "编号前缀不能超过8个字符");
    const auto rule = numbering::checked_rule(text_field(data, "rule"));
    if (!rule) return failure("INVALID_PARAM", "日期规则不正确");
    const auto digits = list::integer_value(data.value("setNum", json()));
    if (!digits) return failure("INVALID_PARAM", "请填写递增位数(1~5位)");
    if (*digits < 1 || *digits > 5) return failure("INVALID_PARAM", "请输入编号后缀位数(1~5)");
    const auto start = list::integer_value(data.value("initSeqNo", json(1)));
    if (!start || *start < 1 || *start > 399) return failure("INVALID_PARAM", "请输入编号起步数值(1~399)");
    context.db.run("UPDATE bill_no_rules SET prefix = ?, rule = ?, set_num = ?, init_seq_no = ? WHERE id = ? AND company_id = ?", prefix,
                   *rule, *digits, *start, id, context.company_id());
    return ok(id);
}

}  // namespace

void add_setting_actions(Registry& registry) {
    const std::string admin{administrator};
    registry.add({"system/setting/getSettingData", Access::member, "", [](Context& c) { return get_named(c, settings); }});
    registry.add({"system/setting/getSettings", Access::member, "", get_settings});
    registry.add({"system/setting/saveSettingData", Access::member, admin, [](Context& c) { return save_named(c, settings); }});
    registry.add({"system/setting/getThemeData", Access::member, "", [](Context& c) { return get_named(c, layouts); }});
    registry.add({"system/setting/saveThemeData", Access::member, "", [](Context& c) { return save_named(c, layouts); }});
    registry.add({"system/setting/listBillNoSet", Access::member, "", list_bill_rules});
    registry.add({"system/setting/saveBillNoSet", Access::member, admin, save_bill_rule});
}

}  // namespace cloud::actions
