// Dictionaries: company-defined code lists and their items.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/system/dictionaries.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;

// The screen's box "字典类型名称/编码" arrives as `name`.
json list_dicts(Context& context) {
    // Works on a copy so context.data stays as sent. An explicit "keyword" wins over "name".
    json request = context.data;
    if (!request.contains("keyword")) request["keyword"] = text_field(context.data, "name");
    // The list query is built from the dictionary record's definition and the adjusted request,
    // then run on this transaction's connection.
    const auto query = masterdata::list_query(context.scope(), system::dictionary_record(), request);
    return ok(list::answer(list::run(context.db, query), query));
}

json list_items(Context& context) {
    // Starts from the generic item list query and then narrows it.
    auto query = masterdata::list_query(context.scope(), system::dictionary_item_record(), context.data);
    // Limits the list to the items of the dictionary whose code the request names.
    query.where("code = ?", {text_field(context.data, "code")});
    return ok(list::answer(list::run(context.db, query), query));
}

}  // namespace

// Reads need only membership; the dictionary writes need the administrator code.
void add_dictionary_actions(Registry& registry) {
    const auto admin = catalogue::codes::administrator;
    const auto& dicts = system::dictionary_record();
    const auto& items = system::dictionary_item_record();
    registry.add({"system/dict/getDictData", Access::member, "",
                  [](Context& context) { return ok(system::dictionary_data(context.scope())); }, Effect::reads});
    registry.add({"system/dict/listDict", Access::member, "", list_dicts, Effect::reads});
    // getDict and saveDict use the generic record handlers built from the dictionary record.
    registry.add({"system/dict/getDict", Access::member, "", get_handler(dicts), Effect::reads});
    registry.add({"system/dict/saveDict", Access::member, admin, save_handler(dicts)});
    registry.add({"system/dict/deleteDict", Access::member, admin, [](Context& context) {
                      // "id" may name one or several dictionaries; id_list turns either form into
                      // a list for one delete call.
                      const auto ids = masterdata::id_list(context.data.value("id", json()));
                      return answer(system::delete_dictionaries(context.scope(), ids));
                  }});
    registry.add({"system/dict/listDictItem", Access::member, "", list_items, Effect::reads});
    registry.add({"system/dict/getDictItem", Access::member, "", get_handler(items), Effect::reads});
    // Items are saved through save_dictionary_item rather than the generic save_handler used for
    // dictionaries.
    registry.add({"system/dict/saveDictItem", Access::member, admin, [](Context& context) {
                      return answer(system::save_dictionary_item(context.scope(), text_field(context.data, "id"),
                                                                 object_field(context.data, "data")));
                  }});
}

}  // namespace cloud::actions
