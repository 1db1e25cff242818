// Income and expense subjects: a tree per company that daily vouchers use.
#include "cloud/actions/areas.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/handlers.hpp"

namespace cloud::actions {
namespace {

using masterdata::Entry;
using masterdata::FieldKind;
using masterdata::RecordType;
using nlohmann::json;

constexpr std::string_view permission = "finance-manage";

const RecordType subjects{
    .entity = {.table = "acc_subjects",
               .columns = "id AS _id, type, pid, name, code, direction, child, sort, state, remark, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .default_order = "sort ASC, code ASC, create_time ASC"},
    .fields = {masterdata::name_field("科目名称", "请输入科目名称", 10),
               {.name = "code", .column = "code", .label = "科目编码", .max_length = 10, .required = "请输入科目编码", .unique = true},
               {.name = "direction", .column = "direction", .label = "收支方向", .required = "请选择收支方向", .fixed = true,
                .pattern = [](std::string_view text) { return text == "credit" || text == "debit"; },
                .pattern_message = "收支方向不正确"},
               {.name = "child", .column = "child", .kind = FieldKind::flag, .label = "启用子项", .allowed = {0, 1}},
               masterdata::sort_field(), masterdata::state_field(), masterdata::remark_field(200)},
    .parent = "pid",
    .scope = "type",
    .scope_values = {"incomepay"},
    .noun = "科目",
};

json list_subjects(Context& context) {
    const auto query = masterdata::list_query(context, subjects, context.data);
    auto result = list::run(context.db, query);
    for (auto& row : result.rows) row["child"] = row.value("child", 0) != 0;
    return ok(masterdata::tree_or_answer(context, subjects, result, query));
}

// Imported rows come from the built-in chart, whose names and codes may be
// longer than typed ones; codes the company already has are skipped.
json import_subjects(Context& context) {
    const auto rows = context.data.value("datas", json::array());
    if (!rows.is_array() || rows.empty()) return failure("INVALID_PARAM", "请选择要导入的科目");
    for (const auto& row : rows) {
        const auto name = text_field(row, "name");
        const auto code = row.contains("code") && row["code"].is_number() ? row["code"].dump() : text_field(row, "code");
        const auto direction = text_field(row, "direction");
        if (name.empty() || code.empty() || identity::character_count(name) > 50 || code.size() > 20 ||
            (direction != "credit" && direction != "debit")) {
            return failure("INVALID_PARAM", "导入的科目数据不正确");
        }
        auto taken = context.db.query("SELECT 1 FROM acc_subjects WHERE company_id = ? AND type = 'incomepay' AND code = ?",
                                      context.company_id(), code);
        if (taken.next()) continue;
        context.db.run("INSERT INTO acc_subjects (id, company_id, type, name, code, direction, create_uid, create_time) "
                       "VALUES (?, ?, 'incomepay', ?, ?, ?, ?, ?)",
                       crypto::new_id(), context.company_id(), name, code, direction, context.user_id, context.now_ms);
    }
    return ok();
}

}  // namespace

void add_subject_actions(Registry& registry) {
    const std::string code{permission};
    registry.add({"finance/subject/listSubject", Access::member, "", list_subjects});
    registry.add({"finance/subject/saveSubject", Access::member, code, masterdata::save_handler(subjects)});
    registry.add({"finance/subject/deleteSubject", Access::member, code,
                  masterdata::delete_handler(subjects, "id",
                                             {masterdata::refuse_with_children(subjects, "该科目下还有子科目，不能删除"),
                                              masterdata::refuse_while_used(Entry::acc_subject)})});
    registry.add({"finance/subject/importSubject", Access::member, code, import_subjects});
}

}  // namespace cloud::actions
