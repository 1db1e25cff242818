// Parked drafts of the document entry screens.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/system/parked_drafts.hpp"

namespace cloud::actions {
namespace {

// The draft body is data["data"] only when the request is an object that holds that key; otherwise
// it is null json. On success the id from park_draft is answered, and otherwise its refusal is.
nlohmann::json save_orders(Context& context) {
    const auto& data = context.data;
    const auto draft = data.is_object() && data.contains("data") ? data["data"] : nlohmann::json();
    const auto id = system::park_draft(context.scope(), text_field(data, "ordersType"), text_field(data, "ordersId"), draft,
                                       text_field(data, "remark"));
    if (!id) return failure(id.refusal());
    return ok(*id);
}

nlohmann::json list_orders(Context& context) {
    // Drafts are listed by "ordersType", and the whole request is passed along for the list
    // options.
    return answer(system::list_drafts(context.scope(), text_field(context.data, "ordersType"), context.data));
}

nlohmann::json delete_orders(Context& context) {
    // Removal is keyed on "ordersType" and "ordersId", both read as text.
    return answer(system::remove_drafts(context.scope(), text_field(context.data, "ordersType"), text_field(context.data, "ordersId")));
}

}  // namespace

// All three routes need only membership and name no permission code.
void add_pending_actions(Registry& registry) {
    registry.add({"system/pending/saveOrders", Access::member, "", save_orders});
    registry.add({"system/pending/listOrders", Access::member, "", list_orders, Effect::reads});
    registry.add({"system/pending/deleteOrders", Access::member, "", delete_orders});
}

}  // namespace cloud::actions
