// Party master data: customer and supplier groups, sales areas (kept as
// categories of the type "area") and tags.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/masterdata/handlers.hpp"

namespace cloud::actions {
namespace {

using masterdata::Entry;
using masterdata::RecordType;
using nlohmann::json;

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

json list_tags(Context& context) {
    const auto query = masterdata::list_query(context, tags, context.data);
    auto result = list::run(context.db, query);
    if (flag_field(context.data, "showCount")) {
        for (auto& row : result.rows) {
            row["rel_count"] = masterdata::usage_count(context.db, Entry::party_tag, context.company_id(), row["_id"].get<std::string>());
        }
    }
    return ok(list::answer(result, query));
}

// The area picker asks for the tree of sales areas only.
json list_areas(Context& context) {
    json request = context.data;
    request["type"] = "area";
    const auto query = masterdata::list_query(context, categories, request);
    return ok(masterdata::tree_or_answer(context, categories, list::run(context.db, query), query));
}

}  // namespace

void add_party_master_actions(Registry& registry) {
    registry.add({"system/category/listCategory", Access::member, "", masterdata::list_handler(categories)});
    registry.add({"system/category/getCategory", Access::member, "", masterdata::get_handler(categories)});
    registry.add({"system/category/saveCategory", Access::member, "store-cates-edit", masterdata::save_handler(categories)});
    registry.add({"system/category/deleteCategory", Access::member, "store-cates-delete",
                  masterdata::delete_handler(categories, "id",
                                             {masterdata::refuse_with_children(categories, "该分组下还有子分组，不能删除"),
                                              masterdata::refuse_while_used(Entry::party_category)})});
    registry.add({"system/tag/listTag", Access::member, "", list_tags});
    registry.add({"system/tag/getTag", Access::member, "", masterdata::get_handler(tags, "tagId")});
    registry.add({"system/tag/saveTag", Access::member, "store-tags-edit", masterdata::save_handler(tags, "tagId")});
    registry.add({"system/tag/deleteTag", Access::member, "store-tags-delete", masterdata::delete_handler(tags, "tagId", {})});
    registry.add({"system/area/listArea", Access::member, "", list_areas});
}

}  // namespace cloud::actions
