/*
 * Defines the income and expense subject records, the acc_subjects rows whose type is "incomepay",
 * with a parent column pid. It also imports subjects in bulk. Each imported row is checked before
 * any insert, and rows run shortest code first. An imported code that already exists is skipped,
 * not updated. Each new subject gets as its parent the same-direction subject whose code is the
 * longest proper prefix of its own, or no parent if none matches.
 */
#include "cloud/finance/subjects.hpp"

#include <algorithm>
#include <vector>

#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::finance {
namespace {

using masterdata::FieldKind;

// Direction accepts only "credit" or "debit"; codes must be unique and at most 10 long; child is a
// 0/1 flag.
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

// Each imported row goes under the subject of its direction whose code is
// the longest prefix of its own, so a chart's sub-accounts land below their
// account; shorter codes go first, so a parent imported beside its children
// is there for them.
Outcome import_subjects(const Scope& scope, const nlohmann::json& rows) {
    // A non-array or an empty array is refused before anything is read.
    if (!rows.is_array() || rows.empty()) return Refusal{"INVALID_PARAM", "请选择要导入的科目"};
    struct Row {
        std::string name;
        std::string code;
        std::string direction;
    };
    std::vector<Row> read;
    for (const auto& row : rows) {
        // A numeric code is taken through dump, so 1001 becomes "1001".
        Row entry{text_field(row, "name"), row.contains("code") && row["code"].is_number() ? row["code"].dump() : text_field(row, "code"),
                  text_field(row, "direction")};
        // One bad row refuses the whole import before anything is inserted.
        if (entry.name.empty() || entry.code.empty() || identity::character_count(entry.name) > 50 || entry.code.size() > 20 ||
            (entry.direction != "credit" && entry.direction != "debit")) {
            return Refusal{"INVALID_PARAM", "导入的科目数据不正确"};
        }
        read.push_back(std::move(entry));
    }
    // stable_sort keeps file order among equal lengths. For example, 5001, 500101 and 50010101 are
    // inserted in that order.
    std::stable_sort(read.begin(), read.end(), [](const Row& a, const Row& b) { return a.code.size() < b.code.size(); });
    for (const auto& row : read) {
        auto taken = scope.db.query("SELECT 1 FROM acc_subjects WHERE company_id = ? AND type = 'incomepay' AND code = ?", scope.company_id,
                                    row.code);
        // A code already present, including one inserted earlier in this import, is left as it is.
        if (taken.next()) continue;
        // With 5001 and 500101 present, importing 50010102 picks 500101 as parent. Subjects of the
        // other direction never qualify.
        auto parent = scope.db.query(
            "SELECT id FROM acc_subjects WHERE company_id = ? AND type = 'incomepay' AND direction = ? AND length(code) < length(?) AND "
            "substr(?, 1, length(code)) = code ORDER BY length(code) DESC LIMIT 1",
            scope.company_id, row.direction, row.code, row.code);
        // No match gives an empty pid, making the subject top-level.
        const std::string pid = parent.next() ? parent.text(0) : std::string{};
        scope.db.run(
            "INSERT INTO acc_subjects (id, company_id, type, pid, name, code, direction, create_uid, create_time) "
            "VALUES (?, ?, 'incomepay', ?, ?, ?, ?, ?, ?)",
            crypto::new_id(), scope.company_id, pid, row.name, row.code, row.direction, scope.user_id, scope.now_ms);
    }
    return done();
}

}  // namespace cloud::finance
