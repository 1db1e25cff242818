/*
 * Describes bill_no_rules to the generic masterdata record code, adds a computed "desc" to listed
 * rows, and validates and saves edits to one of the company's rules. A save writes only prefix,
 * date rule, digits and start value. It leaves sequence and period as they are, so next_number
 * applies an edit from the next number it issues.
 */
#include "cloud/numbering/bill_rules.hpp"

#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/numbering/rule_format.hpp"

namespace cloud::numbering {
namespace {

using nlohmann::json;

// The columns are aliased to the wire names setNum and initSeqNo and listed in the seeded sort
// order.
const masterdata::RecordType bill_rules{
    .entity = {.table = "bill_no_rules",
               .columns = "id AS _id, bill_type, name, prefix, rule, set_num AS setNum, init_seq_no AS initSeqNo, sequence, state, "
                          "create_time",
               .keyword_columns = {"name", "prefix"},
               .state_column = "state",
               .default_order = "sort ASC"},
    .noun = "单号规则",
};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

}  // namespace

const masterdata::RecordType& bill_rule_record() { return bill_rules; }

void describe_rules(json& rows) {
    // Falls back to 3 digits when setNum is missing. Example: prefix XS, rule YYYYMMDD and setNum
    // 3 give {XS}{YYYYMMDD}{###}.
    for (auto& row : rows) row["desc"] = describe(row.value("prefix", ""), row.value("rule", ""), row.value("setNum", 3));
}

// The description is computed when listed, whatever the request says it is.
Result<json> save_bill_rule(const Scope& scope, std::string_view id, const json& data) {
    auto exists = scope.db.query("SELECT 1 FROM bill_no_rules WHERE id = ? AND company_id = ?", id, scope.company_id);
    // An empty id and an id belonging to another company both answer NOT_FOUND.
    if (id.empty() || !exists.next()) return Refusal{"NOT_FOUND", "单号规则不存在"};
    const std::string prefix = text_field(data, "prefix");
    if (prefix.empty()) return invalid("请填写编号前缀");
    // The limit of 8 is a count of characters as counted by character_count, not of bytes.
    if (identity::character_count(prefix) > 8) return invalid("编号前缀不能超过8个字符");
    // checked_rule keeps the rule exactly as typed when every part of it is a known token in the
    // accepted order.
    const auto rule = checked_rule(text_field(data, "rule"));
    if (!rule) return invalid("日期规则不正确");
    const auto digits = integer_value(data.value("setNum", json()));
    if (!digits) return invalid("请填写递增位数(1~5位)");
    if (*digits < 1 || *digits > 5) return invalid("请输入编号后缀位数(1~5)");
    // A missing initSeqNo counts as 1, while an explicit null or a non-integer is refused by the
    // check below.
    const auto start = integer_value(data.value("initSeqNo", json(1)));
    if (!start || *start < 1 || *start > 399) return invalid("请输入编号起步数值(1~399)");
    scope.db.run("UPDATE bill_no_rules SET prefix = ?, rule = ?, set_num = ?, init_seq_no = ? WHERE id = ? AND company_id = ?", prefix,
                 *rule, *digits, *start, id, scope.company_id);
    return json(std::string{id});
}

}  // namespace cloud::numbering
