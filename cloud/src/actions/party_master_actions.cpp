// Party master data: customer and supplier groups, sales areas (kept as
// categories of the type "area") and tags.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/parties/master_records.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;
using masterdata::Entry;
using nlohmann::json;

// File-scope references to the party record types, shared by the route table and the two list
// functions below.
const masterdata::RecordType& categories = parties::category_record();
const masterdata::RecordType& tags = parties::tag_record();

// With showCount set, each listed tag gets a rel_count from the usage service. That is one count
// call per row, keyed on Entry::party_tag, the company and the row's "_id". Without the flag, the
// rows go out as run returned them.
json list_tags(Context& context) {
    const auto query = masterdata::list_query(context.scope(), tags, context.data);
    auto result = list::run(context.db, query);
    if (flag_field(context.data, "showCount")) {
        const auto& usage = context.services.usage;
        for (auto& row : result.rows) {
            // get<std::string> requires each row's "_id" to hold a string.
            row["rel_count"] = usage.count(context.db, Entry::party_tag, context.company_id(), row["_id"].get<std::string>());
        }
    }
    // Answers through list::answer rather than tree_or_answer, so tags always come back as a flat
    // list.
    return ok(list::answer(result, query));
}

// The area picker asks for the tree of sales areas only.
json list_areas(Context& context) {
    // Copying the request keeps context.data unchanged when "type" is forced to "area". Any type
    // the client sent is overwritten.
    json request = context.data;
    request["type"] = "area";
    const auto query = masterdata::list_query(context.scope(), categories, request);
    return ok(masterdata::tree_or_answer(request, categories, list::run(context.db, query), query));
}

}  // namespace

void add_party_master_actions(Registry& registry) {
    registry.add({"system/category/listCategory", Access::member, "", list_handler(categories), Effect::reads});
    registry.add({"system/category/getCategory", Access::member, "", get_handler(categories), Effect::reads});
    registry.add({"system/category/saveCategory", Access::member, codes::party_category_edit, save_handler(categories)});
    // Deleting a group that has child groups is refused, and Entry::party_category adds the usage
    // check and release hooks.
    registry.add({"system/category/deleteCategory", Access::member, codes::party_category_delete,
                  delete_handler(categories, "id", {masterdata::refuse_with_children(categories, "该分组下还有子分组，不能删除")},
                                 Entry::party_category)});
    registry.add({"system/tag/listTag", Access::member, "", list_tags, Effect::reads});
    // Tag get, save and delete read their id from "tagId" rather than "id".
    registry.add({"system/tag/getTag", Access::member, "", get_handler(tags, "tagId"), Effect::reads});
    registry.add({"system/tag/saveTag", Access::member, codes::party_tag_edit, save_handler(tags, "tagId")});
    registry.add({"system/tag/deleteTag", Access::member, codes::party_tag_delete, delete_handler(tags, "tagId", {}, Entry::party_tag)});
    registry.add({"system/area/listArea", Access::member, "", list_areas, Effect::reads});
}

}  // namespace cloud::actions
