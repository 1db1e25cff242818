/*
 * Imports customers from sheet rows. Each row becomes a save request: when its code matches an
 * existing customer, that customer's stored record is the base and the row's cells replace the
 * fields in row_fields. A row with no matching code becomes a new customer. Groups are resolved
 * from a backslash path, with missing levels created along the way, and a salesperson name is
 * looked up to a member id. Rows are saved one by one in order, and the first failure ends the
 * import with the sheet row number attached.
 */
#include "cloud/parties/customer_import.hpp"

#include "cloud/domain/sheet_rows.hpp"
#include "cloud/masterdata/records.hpp"
#include "cloud/parties/master_records.hpp"
#include "cloud/parties/party_list.hpp"
#include "cloud/parties/party_records.hpp"
#include "cloud/text.hpp"

namespace cloud::parties {
namespace {

using nlohmann::json;

constexpr std::size_t max_group_levels = 3;
// The cells a row replaces on the customer it updates.
constexpr std::string_view row_fields[] = {"name",   "code",       "contact", "telephone",      "address",
                                           "remark", "sale_grade", "state",   "max_debt_amount"};

// Strings come back trimmed and numbers as their JSON text (138 gives "138"); any other value
// gives an empty string.
std::string cell(const json& row, std::string_view name) {
    const auto found = row.find(name);
    if (found == row.end()) return {};
    if (found->is_string()) return trimmed(found->get_ref<const std::string&>());
    if (found->is_number()) return found->dump();
    return {};
}

// The top level is looked up with an empty parent, so a root group must have an empty pid to be
// found.
std::string child_group(const Scope& scope, const std::string& parent, const std::string& name) {
    auto row = scope.db.query("SELECT id FROM party_categories WHERE company_id = ? AND type = 'store' AND pid = ? AND name = ? LIMIT 1",
                              scope.company_id, parent, name);
    return row.next() ? row.text(0) : std::string{};
}

// The group of a path "一级\二级\三级", creating the missing levels enabled.
Result<std::vector<std::string>> group_of(const Scope& scope, const std::string& path) {
    if (path.empty()) return std::vector<std::string>{};
    std::vector<std::string> names;
    std::size_t start = 0;
    // The condition uses <= so that text after the last backslash, even empty text, becomes a
    // name. "A\B" gives [A, B], and "A\" gives [A, ""], which is refused below.
    while (start <= path.size()) {
        const auto end = std::min(path.find('\\', start), path.size());
        names.push_back(trimmed(std::string_view{path}.substr(start, end - start)));
        start = end + 1;
    }
    // More than three levels is refused before any group is looked up or created.
    if (names.size() > max_group_levels) return Refusal{"INVALID_PARAM", "分类最多三级"};
    std::string parent;
    for (const auto& name : names) {
        if (name.empty()) return Refusal{"INVALID_PARAM", "分类不能为空"};
        std::string id = child_group(scope, parent, name);
        if (id.empty()) {
            auto created =
                masterdata::save_record(scope, category_record(), "", {{"type", "store"}, {"pid", parent}, {"name", name}, {"state", 1}});
            if (!created) return created.refusal();
            id = created->get<std::string>();
        }
        parent = id;
    }
    // Only the deepest group's id is returned.
    return std::vector<std::string>{parent};
}

Result<std::string> member_named(const Scope& scope, const std::string& name) {
    auto row = scope.db.query("SELECT id FROM members WHERE company_id = ? AND name = ? LIMIT 1", scope.company_id, name);
    if (!row.next()) return Refusal{"INVALID_PARAM", "关联业务员不存在"};
    return row.text(0);
}

// The save request of one row: the stored customer of its code with the
// row's cells over it, else a new customer.
Result<std::pair<std::string, json>> request_of(const Scope& scope, const json& row) {
    if (!row.is_object()) return Refusal{"INVALID_PARAM", "数据格式不正确"};
    if (cell(row, "name").empty()) return Refusal{"INVALID_PARAM", "客户名称必填"};
    const std::string code = cell(row, "code");
    // An empty code, or a code that matches no customer, leaves id empty, and an empty id saves a
    // new customer.
    const std::string id = code.empty() ? std::string{} : party_with_code(scope, Kind::customer, code);
    json data = json::object();
    if (!id.empty()) {
        // An existing customer must be changeable by this member before its stored record is used
        // as the base.
        if (auto changeable = check_changeable(scope, Kind::customer, id); !changeable) return changeable.refusal();
        auto stored = get_party(scope, Kind::customer, id);
        if (!stored) return stored.refusal();
        data = *stored;
    }
    for (const auto field : row_fields) {
        const std::string key{field};
        // Every field in row_fields is overwritten. A field absent from the row becomes null
        // instead of keeping its stored value.
        data[key] = row.contains(key) ? row[key] : json();
    }
    // An empty cate_names cell gives an empty list, which clears the customer's groups.
    auto groups = group_of(scope, cell(row, "cate_names"));
    if (!groups) return groups.refusal();
    data["cate_ids"] = *groups;
    const std::string sale_name = cell(row, "sale_name");
    if (!sale_name.empty()) {
        auto member = member_named(scope, sale_name);
        if (!member) return member.refusal();
        data["create_mid"] = *member;  // heeded for administrators only
    }
    return std::pair{id, data};
}

}  // namespace

Result<std::int64_t> import_customers(const Scope& scope, const json& rows) {
    if (!rows.is_array() || rows.empty()) return Refusal{"INVALID_PARAM", "没有可导入的数据"};
    if (rows.size() > max_import_rows) return Refusal{"INVALID_PARAM", "每次最多导入1000条数据"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // sheet_row maps the array index to the row number shown in refusals.
        const auto number = sheet_row(rows[i], i);
        auto request = request_of(scope, rows[i]);
        if (!request) return at_sheet_row(number, request.refusal());
        auto saved = save_party(scope, Kind::customer, request->first, request->second);
        if (!saved) return at_sheet_row(number, saved.refusal());
    }
    // On success, the count of rows, all of which were saved.
    return static_cast<std::int64_t>(rows.size());
}

}  // namespace cloud::parties
