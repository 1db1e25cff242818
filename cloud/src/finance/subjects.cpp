#include "cloud/finance/subjects.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::finance {
namespace {

using masterdata::FieldKind;

const masterdata::RecordType subjects{
    .entity = {.table = "acc_subjects",
               .columns = "id AS _id, type, pid, name, code, direction, child, sort, state, remark, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .default_order = "sort ASC, code ASC, create_time ASC"},
    .fields = {masterdata::name_field("科目名称", "请输入科目名称", 10),
               {.name = "code", .column = "code", .label = "科目编码", .max_length = 10, .required = "请输入科目编码", .unique = true},
               {.name = "direction",
                .column = "direction",
                .label = "收支方向",
                .required = "请选择收支方向",
                .fixed = true,
                .pattern = [](std::string_view text) { return text == "credit" || text == "debit"; },
                .pattern_message = "收支方向不正确"},
               {.name = "child", .column = "child", .kind = FieldKind::flag, .label = "启用子项", .allowed = {0, 1}},
               masterdata::sort_field(),
               masterdata::state_field(),
               masterdata::remark_field(200)},
    .parent = "pid",
    .scope = "type",
    .scope_values = {"incomepay"},
    .noun = "科目",
};

}  // namespace

const masterdata::RecordType& subject_record() { return subjects; }

Outcome import_subjects(const Scope& scope, const nlohmann::json& rows) {
    if (!rows.is_array() || rows.empty()) return Refusal{"INVALID_PARAM", "请选择要导入的科目"};
    for (const auto& row : rows) {
        const auto name = text_field(row, "name");
        const auto code = row.contains("code") && row["code"].is_number() ? row["code"].dump() : text_field(row, "code");
        const auto direction = text_field(row, "direction");
        if (name.empty() || code.empty() || identity::character_count(name) > 50 || code.size() > 20 ||
            (direction != "credit" && direction != "debit")) {
            return Refusal{"INVALID_PARAM", "导入的科目数据不正确"};
        }
        auto taken =
            scope.db.query("SELECT 1 FROM acc_subjects WHERE company_id = ? AND type = 'incomepay' AND code = ?", scope.company_id, code);
        if (taken.next()) continue;
        scope.db.run(
            "INSERT INTO acc_subjects (id, company_id, type, name, code, direction, create_uid, create_time) "
            "VALUES (?, ?, 'incomepay', ?, ?, ?, ?, ?)",
            crypto::new_id(), scope.company_id, name, code, direction, scope.user_id, scope.now_ms);
    }
    return done();
}

}  // namespace cloud::finance
