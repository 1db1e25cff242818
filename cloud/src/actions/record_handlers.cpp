/*
 * Builds the generic list, get, save and delete handlers for master record types, and registers
 * the five routes of a flat entry. Each handler is a lambda that works in the caller's scope. List
 * runs the type's list query and lets tree_or_answer shape the reply, while get, save and delete
 * hand off to masterdata with the id read from a named field. The record type is captured by
 * reference, so it must outlive every handler built from it. Delete adds a usage check and release
 * hooks only when an Entry is given.
 */
#include "cloud/actions/record_handlers.hpp"

#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::actions {

using masterdata::RecordType;

Handler list_handler(const RecordType& type) {
    return [&type](Context& context) {
        const auto query = masterdata::list_query(context.scope(), type, context.data);
        return ok(masterdata::tree_or_answer(context.data, type, list::run(context.db, query), query));
    };
}

Handler get_handler(const RecordType& type, std::string id_field) {
    return [&type, id_field = std::move(id_field)](Context& context) {
        return answer(masterdata::get_record(context.scope(), type, text_field(context.data, id_field)));
    };
}

Handler save_handler(const RecordType& type, std::string id_field) {
    return [&type, id_field = std::move(id_field)](Context& context) {
        return answer(
            masterdata::save_record(context.scope(), type, text_field(context.data, id_field), object_field(context.data, "data")));
    };
}

Handler delete_handler(const RecordType& type, std::string id_field, std::vector<masterdata::UseCheck> checks,
                       std::optional<masterdata::Entry> entry) {
    return [&type, id_field = std::move(id_field), checks = std::move(checks), entry](Context& context) {
        // The checks are copied per call, so the usage check appended below does not pile up in
        // the captured vector across requests.
        auto all_checks = checks;
        masterdata::AfterDelete after;
        // Without an entry, only the given checks run and after stays default-constructed.
        if (entry) {
            all_checks.push_back(masterdata::refuse_while_used(context.services.usage, *entry));
            after = masterdata::release_hooks(context.services.usage, *entry);
        }
        // A missing id field is handed to id_list as null json.
        const auto ids = masterdata::id_list(context.data.value(id_field, nlohmann::json()));
        return answer(masterdata::delete_records(context.scope(), type, ids, all_checks, after));
    };
}

void add_flat_entry(Registry& registry, const FlatEntry& flat) {
    // For example, prefix "goods/brand" and name "Brand" give routes from "goods/brand/listBrand"
    // through "goods/brand/sortBrand".
    const std::string path = std::string{flat.prefix} + "/";
    const std::string suffix{flat.name};
    const RecordType& type = flat.type;
    registry.add({path + "list" + suffix, Access::member, "", list_handler(type), Effect::reads});
    registry.add({path + "get" + suffix, Access::member, "", get_handler(type), Effect::reads});
    registry.add({path + "save" + suffix, Access::member, std::string{flat.edit}, save_handler(type)});
    // Flat entries always delete by "id", with the usage check from flat.entry as the only check.
    registry.add({path + "delete" + suffix, Access::member, std::string{flat.remove}, delete_handler(type, "id", {}, flat.entry)});
    registry.add({path + "sort" + suffix, Access::member, std::string{flat.edit}, [&type](Context& context) {
                      // A missing "sortIds" defaults to an empty array rather than null.
                      const auto ids = masterdata::id_list(context.data.value("sortIds", nlohmann::json::array()));
                      return answer(masterdata::sort_records(context.scope(), type, ids));
                  }});
}

}  // namespace cloud::actions
