/*
 * Describes four master-data record types for goods as static RecordType values: categories,
 * brands, units and specification properties. The accessors at the bottom hand these values out by
 * reference. Brands and units share one layout built by flat_entry, categories add a parent
 * column, and properties add a code and a list of values.
 */
#include "cloud/goods/master_records.hpp"

namespace cloud::goods {
namespace {

using masterdata::FieldKind;
using masterdata::RecordType;

// Shared by brands and units; create_time breaks ties between equal sort values in the default
// order.
constexpr std::string_view columns = "id AS _id, name, sort, state, remark, create_time";
constexpr std::string_view order = "sort ASC, create_time ASC";

// Categories form a tree through pid, offer no sort columns and search by name only.
const RecordType categories{
    .entity = {.table = "goods_categories",
               .columns = "id AS _id, pid, name, sort, state, remark, create_time",
               .keyword_columns = {"name"},
               .state_column = "state",
               .default_order = order},
    .fields = {masterdata::name_field("分类名称", "请输入分类名称", 10), masterdata::sort_field(), masterdata::state_field(),
               masterdata::remark_field(200)},
    .parent = "pid",
    .noun = "分类",
};

// Builds the brand or unit layout; unique_name is applied to the name field only, and the columns,
// field list and sort choices are identical for both.
RecordType flat_entry(std::string_view table, std::string_view label, std::string_view required, std::string_view noun,
                      bool unique_name = false) {
    auto name = masterdata::name_field(label, required, 10);
    name.unique = unique_name;
    return {.entity = {.table = table,
                       .columns = columns,
                       .keyword_columns = {"name", "remark"},
                       .state_column = "state",
                       .sort_columns = {{"name", "name"}, {"sort", "sort"}, {"create_time", "create_time"}},
                       .default_order = order},
            .fields = {name, masterdata::sort_field(), masterdata::state_field(), masterdata::remark_field(200)},
            .noun = noun};
}

const RecordType brands = flat_entry("goods_brands", "品牌名称", "请输入品牌名称", "品牌");
// Goods name their units, so two units of one name could not be told apart.
const RecordType units = flat_entry("goods_units", "单位名称", "请输入单位名称", "单位", true);

// The value_list column is read back as "values" and listed as a JSON column, while keyword search
// runs over the stored value_list text.
const RecordType props{
    .entity = {.table = "goods_props",
               .columns = "id AS _id, name, code, value_list AS \"values\", sort, state, remark, create_time",
               .json_columns = {"values"},
               .keyword_columns = {"name", "value_list"},
               .state_column = "state",
               .default_order = order},
    .fields = {masterdata::name_field("规格名称", "请输入规格名称", 10),
               {.name = "code", .column = "code", .label = "规格编码", .max_length = 20},
               // A property without values gives goods no variant to choose.
               {.name = "values",
                .column = "value_list",
                .kind = FieldKind::list,
                .label = "属性值",
                .max_length = 200,
                .required = "每个规格下最少需要一个属性值"},
               masterdata::sort_field(),
               masterdata::state_field(),
               masterdata::remark_field(200)},
    .noun = "规格属性",
};

}  // namespace

// Each accessor returns a reference to a namespace-scope object that lives for the whole program.
const RecordType& category_record() { return categories; }
const RecordType& brand_record() { return brands; }
const RecordType& unit_record() { return units; }
const RecordType& prop_record() { return props; }

}  // namespace cloud::goods
