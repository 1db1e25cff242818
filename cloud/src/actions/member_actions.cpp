// The members of the caller's company.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"

namespace cloud::actions {
namespace {

const list::Entity members{.table = "members",
                           .columns = "id AS _id, name",
                           .keyword_columns = {"name"},
                           .state_column = "state",
                           .default_order = "create_time ASC"};

// The pickers' simple read: {_id, name}, narrowed by keyword, state and ids.
nlohmann::json list_members(Context& context) {
    list::Query query(members, context.company_id(), context.data);
    if (const auto ids = context.data.is_object() ? context.data.find("ids") : context.data.end();
        ids != context.data.end() && ids->is_array()) {
        std::vector<db::Value> values;
        for (const auto& id : *ids) {
            if (id.is_string()) values.emplace_back(id.get<std::string>());
        }
        query.where_in("id", values);
    }
    return ok(list::answer(list::run(context.db, query), query));
}

}  // namespace

void add_member_actions(Registry& registry) { registry.add({"organization/member/list", Access::member, "", list_members, Effect::reads}); }

}  // namespace cloud::actions
