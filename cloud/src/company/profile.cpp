/*
 * Reads and saves a company's profile. save_profile validates every field before its single
 * UPDATE, so a refused request changes nothing. Texts are trimmed and length-checked, the industry
 * must be one of the listed codes, and a logo must be a file stored for this company.
 */
#include "cloud/company/profile.hpp"

#include <algorithm>
#include <array>

#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/storage/company_files.hpp"
#include "cloud/text.hpp"

namespace cloud::company {
namespace {

using nlohmann::json;

// The client's industry list (奶粉母婴 … 汽修汽配, 其他行业).
constexpr std::array<std::int64_t, 9> industries{10, 11, 12, 13, 14, 15, 16, 17, 99};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Trims the field, refuses an empty value only when a required message is given, and measures
// length with identity::character_count rather than in bytes; with limit 64 the refusal names the
// label and 64.
Outcome check_text(const json& data, std::string_view key, std::size_t limit, std::string_view label, std::string_view required = {}) {
    const auto text = trimmed(text_field(data, key));
    if (text.empty() && !required.empty()) return invalid(std::string{required});
    if (identity::character_count(text) > limit) return invalid(std::string{label} + "不能超过" + std::to_string(limit) + "个字符");
    return done();
}

}  // namespace

Result<json> read_profile(const Scope& scope) {
    auto row =
        scope.db.query("SELECT id, name, contact, telephone, address, trade, logo_url, admin_name, create_time FROM companies WHERE id = ?",
                       scope.company_id);
    if (!row.next()) return Refusal{"NOT_FOUND", "企业不存在"};
    return json{{"_id", row.text(0)},       {"name", row.text(1)},       {"contact", row.text(2)},
                {"telephone", row.text(3)}, {"address", row.text(4)},    {"trade", row.integer(5)},
                {"logoUrl", row.text(6)},   {"admin_name", row.text(7)}, {"create_time", row.integer(8)}};
}

Outcome save_profile(const Scope& scope, const json& data) {
    // All five checks run when the list is built, but the first failure in this order is the one
    // returned.
    for (const auto& checked : {check_text(data, "name", 64, "商户名称", "请填写完整的商户名称"), check_text(data, "contact", 64, "联系人"),
                                check_text(data, "telephone", 32, "联系电话"), check_text(data, "address", 300, "联系地址"),
                                check_text(data, "admin_name", 64, "管理员姓名", "请填写管理员姓名")}) {
        if (!checked) return checked;
    }
    // The object check keeps data.value from throwing on non-object input.
    const auto trade = integer_value(data.is_object() ? data.value("trade", json()) : json());
    if (!trade || std::find(industries.begin(), industries.end(), *trade) == industries.end()) return invalid("请选择所属行业");
    const auto logo = trimmed(text_field(data, "logoUrl"));
    // An empty logo clears it; any other value must be a file of this company.
    if (!logo.empty() && !storage::is_company_file(scope.db, scope.company_id, logo)) return invalid("商户LOGO不正确");
    scope.db.run(
        "UPDATE companies SET name = ?, contact = ?, telephone = ?, address = ?, trade = ?, logo_url = ?, admin_name = ? WHERE id = ?",
        trimmed(text_field(data, "name")), trimmed(text_field(data, "contact")), trimmed(text_field(data, "telephone")),
        trimmed(text_field(data, "address")), *trade, logo, trimmed(text_field(data, "admin_name")), scope.company_id);
    return done();
}

}  // namespace cloud::company
