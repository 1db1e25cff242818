// Goods master data: the category tree, brands, units and the variant
// properties.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/goods/master_records.hpp"

namespace cloud::actions {

// Registers the goods category, brand, unit and props routes. List and get routes need only
// membership and are marked as reads, while each save and delete route names a permission code
// from the catalogue.
void add_goods_master_actions(Registry& registry) {
    namespace codes = catalogue::codes;
    using masterdata::Entry;
    const auto& categories = goods::category_record();
    const auto& brands = goods::brand_record();
    const auto& units = goods::unit_record();
    const auto& props = goods::prop_record();
    registry.add({"goods/category/listCategory", Access::member, "", list_handler(categories), Effect::reads});
    registry.add({"goods/category/getCategory", Access::member, "", get_handler(categories), Effect::reads});
    registry.add({"goods/category/saveCategory", Access::member, codes::goods_category_edit, save_handler(categories)});
    // A category that still has child categories cannot be deleted. Entry::goods_category also
    // makes delete_handler add the usage check and the release hooks. The ids are read from "id".
    registry.add({"goods/category/deleteCategory", Access::member, codes::goods_category_delete,
                  delete_handler(categories, "id", {masterdata::refuse_with_children(categories, "该分类下还有子分类，不能删除")},
                                 Entry::goods_category)});
    // Brands and units each get the five flat routes from add_flat_entry, including a sort route
    // guarded by the edit code.
    add_flat_entry(registry, {brands, "goods/brand", "Brand", Entry::goods_brand, codes::goods_brand_edit, codes::goods_brand_delete});
    add_flat_entry(registry, {units, "goods/units", "Unit", Entry::goods_unit, codes::goods_units_edit, codes::goods_units_delete});
    // Props have no get or sort route, and their save and delete use the general goods_edit and
    // goods_delete codes.
    registry.add({"goods/props/listProps", Access::member, "", list_handler(props), Effect::reads});
    registry.add({"goods/props/saveProps", Access::member, codes::goods_edit, save_handler(props)});
    registry.add({"goods/props/deleteProps", Access::member, codes::goods_delete, delete_handler(props, "id", {}, Entry::goods_prop)});
}

}  // namespace cloud::actions
