/*
 * Describes the party category and party tag tables as masterdata record types with one shared
 * shape. Each is a list of named, sorted rows that can be enabled or disabled and carry a remark,
 * nested through pid and split by a type column. Categories accept the types store, supplier and
 * area; tags accept store and supplier.
 */
#include "cloud/parties/master_records.hpp"

namespace cloud::parties {
namespace {

using masterdata::RecordType;

// label, required and noun become the name field's label, the message for a missing name, and the
// noun used for the record. The 10 and 200 are the values passed to name_field and remark_field.
RecordType party_entry(std::string_view table, std::string_view label, std::string_view required, std::string_view noun,
                       std::vector<std::string_view> types) {
    return {.entity = {.table = table,
                       .columns = "id AS _id, type, pid, name, sort, state, remark, create_time",
                       .keyword_columns = {"name"},
                       .state_column = "state",
                       .default_order = "sort ASC, create_time ASC"},
            .fields = {masterdata::name_field(label, required, 10), masterdata::sort_field(), masterdata::state_field(),
                       masterdata::remark_field(200)},
            .parent = "pid",
            .scope = "type",
            .scope_values = std::move(types),
            .noun = noun};
}

const RecordType categories = party_entry("party_categories", "分组名称", "请输入分组名称", "分组", {"store", "supplier", "area"});
const RecordType tags = party_entry("party_tags", "标签名称", "请输入标签名称", "标签", {"store", "supplier"});

}  // namespace

const RecordType& category_record() { return categories; }
const RecordType& tag_record() { return tags; }

}  // namespace cloud::parties
