/*
 * Builds the customer export sheet. customer_export_rows runs the customer list query with paging
 * removed and turns each row into text cells in the order of column_titles. It resolves the first
 * group id to its full path and the creator's member id to a name, using maps loaded once per
 * call. export_customers passes those cells to the exporter through a next_row callback that
 * yields them one row at a time.
 */
#include "cloud/parties/customer_export.hpp"

#include <cstdio>
#include <map>
#include <string>

#include "cloud/list/run.hpp"
#include "cloud/parties/party_list.hpp"

namespace cloud::parties {
namespace {

using nlohmann::json;

constexpr char template_note[] =
    "说明：客户名称必填；客户编号相同的客户将被更新，为空时自动生成；分类可填写三级分组，以\\分隔；每次最多导入1000条数据";
constexpr const char* column_titles[] = {"客户编号", "客户名称", "联系人",     "联系电话", "联系地址", "分类",
                                         "售价等级", "信用额度", "关联业务员", "备注",     "状态"};

// Grades 0 to 3 have names; any other value exports as "自定义".
std::string grade_word(std::int64_t grade) {
    switch (grade) {
        case 0: return "标准售价";
        case 1: return "一级售价";
        case 2: return "二级售价";
        case 3: return "三级售价";
        default: return "自定义";
    }
}

// A credit limit as typed: 5000, 99.5, never 5000.000000.
std::string limit_text(const json& amount) {
    if (!amount.is_number()) return {};
    char text[32];
    // %.15g drops trailing zeros and keeps up to 15 significant digits.
    std::snprintf(text, sizeof text, "%.15g", amount.get<double>());
    return text;
}

// A field that is missing or not a string, for example a number, exports as an empty cell.
std::string text(const json& row, const char* field) {
    const auto found = row.find(field);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// Group paths "一级\二级\三级" of the company's customer groups, by id.
std::map<std::string, std::string> group_paths(const Scope& scope) {
    // Only customer groups (type 'store') are loaded, keyed by id.
    std::map<std::string, std::pair<std::string, std::string>> groups;  // id -> (pid, name)
    auto row = scope.db.query("SELECT id, pid, name FROM party_categories WHERE company_id = ? AND type = 'store'", scope.company_id);
    while (row.next()) groups[row.text(0)] = {row.text(1), row.text(2)};
    std::map<std::string, std::string> paths;
    for (const auto& [id, group] : groups) {
        std::string path = group.second;
        std::string parent = group.first;
        // Walks up at most 8 parents and stops at a root (empty pid) or at a parent that is not
        // loaded. Example: with A a root, B under A and C under B, C's path is "A\B\C".
        for (int depth = 0; !parent.empty() && depth < 8 && groups.contains(parent); ++depth) {
            path = groups[parent].second + "\\" + path;
            parent = groups[parent].first;
        }
        paths[id] = path;
    }
    return paths;
}

std::map<std::string, std::string> member_names(const Scope& scope) {
    std::map<std::string, std::string> names;
    auto row = scope.db.query("SELECT id, name FROM members WHERE company_id = ?", scope.company_id);
    while (row.next()) names[row.text(0)] = row.text(1);
    return names;
}

}  // namespace

std::vector<std::vector<std::string>> customer_export_rows(const Scope& scope, const json& request) {
    json filter = request.is_object() ? request : json::object();
    filter.erase("pageNo");
    filter.erase("pageSize");
    // ids is dropped unless it is a non-empty array, so an empty or malformed selection exports
    // the whole filtered list instead of reaching party_query's id restriction.
    if (filter.contains("ids") && (!filter["ids"].is_array() || filter["ids"].empty())) filter.erase("ids");
    const auto paths = group_paths(scope);
    const auto members = member_names(scope);
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : list::run(scope.db, party_query(scope, Kind::customer, filter)).rows) {
        const auto& groups = row["cate_ids"];
        // Only the first linked group is exported; a customer without groups gets an empty cell.
        const auto path = groups.is_array() && !groups.empty() ? paths.find(groups[0].get<std::string>()) : paths.end();
        const auto member = members.find(text(row, "create_mid"));
        cells.push_back({text(row, "code"), text(row, "name"), text(row, "contact"), text(row, "telephone"), text(row, "address"),
                         path == paths.end() ? std::string{} : path->second, grade_word(row.value("sale_grade", std::int64_t{0})),
                         limit_text(row["max_debt_amount"]), member == members.end() ? std::string{} : member->second, text(row, "remark"),
                         row.value("state", std::int64_t{1}) == 0 ? "停用" : "启用"});
    }
    return cells;
}

Result<json> export_customers(const Scope& scope, const json& request, const exporting::Destination& destination) {
    const auto cells = customer_export_rows(scope, request);
    exporting::Table table{.title = "客户数据", .columns = {}, .next_row = {}, .notes = {template_note}};
    for (const auto* title : column_titles) table.columns.push_back({title, exporting::ColumnKind::text});
    std::size_t next = 0;
    // The callback holds cells and next by reference, so it only works while write_export runs
    // inside this call.
    table.next_row = [&](exporting::Row& row) {
        if (next == cells.size()) return false;
        for (const auto& text : cells[next]) row.emplace_back(text);
        ++next;
        return true;
    };
    // The exporter keeps calling next_row until it returns false, which happens once every
    // prepared row has been handed over.
    return exporting::write_export(destination, table);
}

}  // namespace cloud::parties
