// Warehouses and their lock.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/stock/warehouses.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;

nlohmann::json save_warehouse(Context& context) {
    // The id and the data object come from the request, and a refusal from save_warehouse comes
    // back as a failure.
    return answer(stock::save_warehouse(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
}

nlohmann::json update_lock(Context& context) {
    const auto locked = context.data.find("locked");
    // locked must be a real boolean. A missing value, the string "true", the number 1, or a data
    // that is not an object are all refused as INVALID_PARAM before any write.
    if (locked == context.data.end() || !locked->is_boolean()) return failure("INVALID_PARAM", "参数错误");
    return answer(stock::set_warehouse_lock(context.scope(), text_field(context.data, "id"), locked->get<bool>()));
}

}  // namespace

// Listing needs only membership. Saving and deleting use the warehouse codes, and the lock uses
// the stock count create code.
void add_warehouse_actions(Registry& registry) {
    const auto& warehouses = stock::warehouse_record();
    registry.add({"stock/warehouse/list", Access::member, "", list_handler(warehouses), Effect::reads});
    registry.add({"stock/warehouse/save", Access::member, codes::warehouse_create, save_warehouse});
    registry.add({"stock/warehouse/delete", Access::member, codes::warehouse_delete,
                  delete_handler(warehouses, "id", {stock::refuse_default_or_locked}, masterdata::Entry::warehouse)});
    registry.add({"stock/warehouse/updateLock", Access::member, codes::stock_count_create, update_lock});
}

}  // namespace cloud::actions
