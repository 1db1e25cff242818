// Goods master data: the category tree, brands, units and the variant
// properties.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;
using masterdata::Entry;
using masterdata::FieldKind;
using masterdata::RecordType;
using nlohmann::json;

constexpr std::string_view columns = "id AS _id, name, sort, state, remark, create_time";
constexpr std::string_view order = "sort ASC, create_time ASC";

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

RecordType flat_entry(std::string_view table, std::string_view label, std::string_view required, std::string_view noun) {
    return {.entity = {.table = table,
                       .columns = columns,
                       .keyword_columns = {"name", "remark"},
                       .state_column = "state",
                       .sort_columns = {{"name", "name"}, {"sort", "sort"}, {"create_time", "create_time"}},
                       .default_order = order},
            .fields = {masterdata::name_field(label, required, 10), masterdata::sort_field(), masterdata::state_field(),
                       masterdata::remark_field(200)},
            .noun = noun};
}

const RecordType brands = flat_entry("goods_brands", "品牌名称", "请输入品牌名称", "品牌");
const RecordType units = flat_entry("goods_units", "单位名称", "请输入单位名称", "单位");

const RecordType props{
    .entity = {.table = "goods_props",
               .columns = "id AS _id, name, code, value_list AS \"values\", sort, state, remark, create_time",
               .json_columns = {"values"},
               .keyword_columns = {"name", "value_list"},
               .state_column = "state",
               .default_order = order},
    .fields = {masterdata::name_field("规格名称", "请输入规格名称", 10),
               {.name = "code", .column = "code", .label = "规格编码", .max_length = 20},
               {.name = "values", .column = "value_list", .kind = FieldKind::list, .label = "属性值", .max_length = 200},
               masterdata::sort_field(), masterdata::state_field(), masterdata::remark_field(200)},
    .noun = "规格属性",
};

}  // namespace

void add_goods_master_actions(Registry& registry) {
    registry.add({"goods/category/listCategory", Access::member, "", list_handler(categories), Effect::reads});
    registry.add({"goods/category/getCategory", Access::member, "", get_handler(categories), Effect::reads});
    registry.add({"goods/category/saveCategory", Access::member, codes::goods_category_edit, save_handler(categories)});
    registry.add({"goods/category/deleteCategory", Access::member, codes::goods_category_delete,
                  delete_handler(categories, "id", {masterdata::refuse_with_children(categories, "该分类下还有子分类，不能删除")},
                                 Entry::goods_category)});
    add_flat_entry(registry, {brands, "goods/brand", "Brand", Entry::goods_brand, codes::goods_brand_edit, codes::goods_brand_delete});
    add_flat_entry(registry, {units, "goods/units", "Unit", Entry::goods_unit, codes::goods_units_edit, codes::goods_units_delete});
    registry.add({"goods/props/listProps", Access::member, "", list_handler(props), Effect::reads});
    registry.add({"goods/props/saveProps", Access::member, codes::goods_edit, save_handler(props)});
    registry.add({"goods/props/deleteProps", Access::member, codes::goods_delete, delete_handler(props, "id", {}, Entry::goods_prop)});
}

}  // namespace cloud::actions
