// Goods master data: the category tree, brands, units and the variant
// properties.
#include "cloud/actions/areas.hpp"
#include "cloud/masterdata/handlers.hpp"

namespace cloud::actions {
namespace {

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

// Sorts follow the dragged order: the first row gets 10, the next 11, ...
json sort_entries(Context& context, const RecordType& type) {
    const auto ids = masterdata::id_list(context.data.value("sortIds", json::array()));
    if (ids.empty()) return failure("INVALID_PARAM", "请选择排序的数据");
    const std::string sql = "UPDATE " + std::string{type.entity.table} + " SET sort = ? WHERE id = ? AND company_id = ?";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        context.db.run(sql, static_cast<std::int64_t>(i + 10), ids[i], context.company_id());
    }
    return ok();
}

void add_flat_entry(Registry& registry, const RecordType& type, std::string_view prefix, std::string_view name, Entry entry,
                    std::string_view edit, std::string_view remove) {
    const std::string path = std::string{prefix} + "/";
    const std::string suffix{name};
    registry.add({path + "list" + suffix, Access::member, "", masterdata::list_handler(type)});
    registry.add({path + "get" + suffix, Access::member, "", masterdata::get_handler(type)});
    registry.add({path + "save" + suffix, Access::member, std::string{edit}, masterdata::save_handler(type)});
    registry.add({path + "delete" + suffix, Access::member, std::string{remove},
                  masterdata::delete_handler(type, "id", {masterdata::refuse_while_used(entry)})});
    registry.add({path + "sort" + suffix, Access::member, std::string{edit}, [&type](Context& c) { return sort_entries(c, type); }});
}

}  // namespace

void add_goods_master_actions(Registry& registry) {
    registry.add({"goods/category/listCategory", Access::member, "", masterdata::list_handler(categories)});
    registry.add({"goods/category/getCategory", Access::member, "", masterdata::get_handler(categories)});
    registry.add({"goods/category/saveCategory", Access::member, "goods-category-edit", masterdata::save_handler(categories)});
    registry.add({"goods/category/deleteCategory", Access::member, "goods-category-delete",
                  masterdata::delete_handler(categories, "id",
                                             {masterdata::refuse_with_children(categories, "该分类下还有子分类，不能删除"),
                                              masterdata::refuse_while_used(Entry::goods_category)})});
    add_flat_entry(registry, brands, "goods/brand", "Brand", Entry::goods_brand, "goods-brand-edit", "goods-brand-delete");
    add_flat_entry(registry, units, "goods/units", "Unit", Entry::goods_unit, "goods-units-edit", "goods-units-delete");
    registry.add({"goods/props/listProps", Access::member, "", masterdata::list_handler(props)});
    registry.add({"goods/props/saveProps", Access::member, "goods-edit", masterdata::save_handler(props)});
    registry.add({"goods/props/deleteProps", Access::member, "goods-delete",
                  masterdata::delete_handler(props, "id", {masterdata::refuse_while_used(Entry::goods_prop)})});
}

}  // namespace cloud::actions
