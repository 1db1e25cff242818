/*
 * Checks and stores a company's named table layouts. save_layout checks the caller first: the six
 * names in member_layouts are open to any member, and every other name needs the administrator
 * code. shape_problem then checks the layout's shape. The user field pool must be a bare array of
 * columns. Every other layout must be an object whose only key is tableColumns, holding an array.
 * column_problem checks each column, and the whole dump is capped at 64 KiB before save_named
 * writes it.
 */
#include "cloud/system/layouts.hpp"

#include <array>
#include <regex>
#include <string>

#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/system/named_data.hpp"

namespace cloud::system {
namespace {

using nlohmann::json;

constexpr std::string_view user_field_pool = "customTableColumns";
constexpr std::array<std::string_view, 6> member_layouts{"salesOrdersForm",    "salesRefundForm", "purchaseOrdersForm",
                                                         "purchaseRefundForm", "stockOrdersForm", user_field_pool};
// A layout of every catalogue column and many user fields stays far below.
constexpr std::size_t max_layout_bytes = 64 * 1024;
constexpr std::size_t max_value_func_length = 50;
constexpr std::size_t max_value_args_length = 100;

// An exact, case-sensitive match against the six names; the user field pool is one of them.
bool open_to_members(std::string_view name) {
    return std::find(member_layouts.begin(), member_layouts.end(), name) != member_layouts.end();
}

bool valid_user_field_name(const std::string& name) {
    // A letter followed by 2 to 14 letters, digits or underscores, so 3 to 15 characters in all.
    // The static regex is compiled once and then reused.
    static const std::regex pattern{"^[A-Za-z][A-Za-z0-9_]{2,14}$"};
    return std::regex_match(name, pattern);
}

// An absent or non-string key counts as length 0, so it passes the caps below. Strings are
// measured by identity::character_count, not in bytes.
std::size_t text_length(const json& column, const char* key) {
    const auto found = column.find(key);
    if (found == column.end() || !found->is_string()) return 0;
    return identity::character_count(found->get_ref<const std::string&>());
}

std::optional<Refusal> column_problem(const json& column, bool user_field) {
    const auto name = column.is_object() ? column.find("name") : json::const_iterator{};
    // For a non-object column the find is skipped and the default iterator is never compared,
    // because the is_object test short-circuits first.
    if (!column.is_object() || name == column.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        return Refusal{"INVALID_PARAM", "表格列缺少字段名称"};
    }
    // The strict name rule holds for every column of the pool and for any column of another layout
    // marked custom: true.
    if ((user_field || column.value("custom", false) == true) && !valid_user_field_name(name->get<std::string>())) {
        return Refusal{"INVALID_PARAM", "自定义字段名称须以字母开头，由字母、数字或下划线组成，长度 3 - 15 个字符"};
    }
    if (text_length(column, "valueFunc") > max_value_func_length) return Refusal{"INVALID_PARAM", "计算函数不能超过 50 个字符"};
    if (text_length(column, "valueArgs") > max_value_args_length) return Refusal{"INVALID_PARAM", "计算参数不能超过 100 个字符"};
    return std::nullopt;
}

std::optional<Refusal> shape_problem(std::string_view name, const json& data) {
    const bool pool = name == user_field_pool;
    const json* columns = pool ? &data : nullptr;
    // An object with any key besides tableColumns leaves columns null and is refused.
    if (!pool && data.is_object() && data.size() == 1 && data.contains("tableColumns")) columns = &data["tableColumns"];
    if (!columns || !columns->is_array()) {
        return Refusal{"INVALID_PARAM", pool ? "自定义字段须为列表" : "表格配置须为 {tableColumns: 列表}"};
    }
    for (const auto& column : *columns) {
        if (auto problem = column_problem(column, pool)) return problem;
    }
    // The size cap runs only after every column has passed, so an oversized layout with a bad
    // column reports the column.
    if (data.dump().size() > max_layout_bytes) return Refusal{"INVALID_PARAM", "表格配置过大"};
    return std::nullopt;
}

}  // namespace

Outcome save_layout(const Scope& scope, std::string_view name, const json& data) {
    const bool administrator = scope.membership && scope.membership->holds(std::string{catalogue::codes::administrator});
    // Permission comes before shape, so a non-administrator learns nothing about the shape rules
    // of a closed layout.
    if (!open_to_members(name) && !administrator) return Refusal{"PERMISSION_DENIED", "你的用户不具有此操作权限"};
    if (auto problem = shape_problem(name, data)) return *problem;
    return save_named(scope, NamedKind::layouts, name, data);
}

}  // namespace cloud::system
