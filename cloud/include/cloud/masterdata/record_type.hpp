#pragma once
// The description of one master-data record: its table, its list columns
// and the fields a save may write, with their checks. Column names in SQL
// come only from here.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cloud/list/entity.hpp"

namespace cloud::masterdata {

enum class FieldKind {
    text,     // trimmed text
    integer,  // a number or numeric text
    list,     // a JSON list of texts, stored as JSON text
    flag,     // true or false, stored as 1 or 0
};

struct Field {
    std::string_view name{};    // as the request and the answer name it
    std::string_view column{};  // where it is kept
    FieldKind kind = FieldKind::text;
    std::string_view label{};  // for the length message: label + "不能超过N个字符"
    std::size_t max_length = 0;
    // Non-empty: the field is required and this is the message when it is empty.
    std::string_view required{};
    // Kept as created: a save of an existing record leaves it unchanged.
    bool fixed = false;
    // No two records of a company (and scope) share a non-empty value.
    bool unique = false;
    // For integers: the values allowed (none: any), and the value of a new record.
    std::vector<std::int64_t> allowed{};
    std::int64_t initial = 0;
    // For texts: a pattern a non-empty value must match, and its message.
    bool (*pattern)(std::string_view) = nullptr;
    std::string_view pattern_message{};
};

struct RecordType {
    list::Entity entity{};
    std::vector<Field> fields{};
    // The parent field of a tree ("pid", "parent_id"; the same name as request
    // field and column); empty for a flat list.
    std::string_view parent{};
    // A column that splits one table into kinds ("type"), required on create,
    // fixed afterwards, and a filter of every list.
    std::string_view scope{};
    std::vector<std::string_view> scope_values{};
    // The record's name in messages, e.g. "分类" in "分类不存在".
    std::string_view noun{};
};

// The fields most records share.
inline Field name_field(std::string_view label, std::string_view required, std::size_t max_length) {
    return {.name = "name", .column = "name", .label = label, .max_length = max_length, .required = required};
}
inline Field sort_field() { return {.name = "sort", .column = "sort", .kind = FieldKind::integer, .label = "排序"}; }
// 1 normal, 0 disabled.
inline Field state_field() {
    return {.name = "state", .column = "state", .kind = FieldKind::integer, .label = "状态", .allowed = {0, 1}, .initial = 1};
}
inline Field remark_field(std::size_t max_length) {
    return {.name = "remark", .column = "remark", .label = "备注", .max_length = max_length};
}

}  // namespace cloud::masterdata
