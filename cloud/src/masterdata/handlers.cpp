/*
 * Wraps the generic record operations into action handlers for one RecordType, taking the id, the
 * data object or the id list from request fields named when the handler is built. Each lambda
 * captures the type by reference, so the RecordType must outlive every handler made from it.
 */
#include "cloud/masterdata/handlers.hpp"

#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"

namespace cloud::masterdata {

actions::Handler list_handler(const RecordType& type) {
    return [&type](actions::Context& context) {
        const auto query = list_query(context, type, context.data);
        return actions::ok(tree_or_answer(context, type, list::run(context.db, query), query));
    };
}

actions::Handler get_handler(const RecordType& type, std::string id_field) {
    return [&type, id_field = std::move(id_field)](actions::Context& context) {
        return get_record(context, type, text_field(context.data, id_field));
    };
}

actions::Handler save_handler(const RecordType& type, std::string id_field) {
    return [&type, id_field = std::move(id_field)](actions::Context& context) {
        return save_record(context, type, text_field(context.data, id_field), object_field(context.data, "data"));
    };
}

actions::Handler delete_handler(const RecordType& type, std::string id_field, std::vector<UseCheck> checks) {
    return [&type, id_field = std::move(id_field), checks = std::move(checks)](actions::Context& context) {
        // A missing id field reads as null, which id_list turns into an empty list that
        // delete_records refuses.
        return delete_records(context, type, id_list(context.data.value(id_field, nlohmann::json())), checks);
    };
}

}  // namespace cloud::masterdata
